/*
 * Turns a picture into Base64 JPEG text, flattening it onto white first if it has an alpha
 * channel.
 */
#include "Common/PhotoEncoding.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace PhotoEncoding {

std::optional<QString> jpegBase64(const QImage &picture, int quality)
{
    if (picture.isNull())
        return std::nullopt;
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // Ends with this block, so painting is finished before save() reads the image.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A quality out of range is clamped: 150 becomes 100.
    if (!opaque.save(&buffer, "JPEG", std::clamp(quality, 0, 100)) || jpeg.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(jpeg.toBase64());
}

} // namespace PhotoEncoding
