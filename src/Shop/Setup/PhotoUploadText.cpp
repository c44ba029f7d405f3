/*
 * Encodes an image in memory as JPEG at quality 40 and returns Base64, empty on failure.
 */
#include "Shop/Setup/PhotoUploadText.h"

#include <QBuffer>

QString PhotoUploadText::base64Jpeg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 40))
        return {};
    return QString::fromLatin1(jpeg.toBase64());
}
