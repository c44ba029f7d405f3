/*
 * Turns text into a matrix of QR modules and paints that matrix into a square image. An empty
 * matrix stands for both empty text and failed encoding, and the image path turns it into a null
 * image.
 */
#include "Kit/QRCodeEncoder.h"

#include <QPainter>

#include <cmath>

#include <qrencode.h>

namespace Kit {

QList<QList<bool>> QRCodeEncoder::modules(const QString &text)
{
    QList<QList<bool>> rows;
    if (text.isEmpty())
        return rows;
    const QByteArray bytes = text.toUtf8();
    // encodeData takes the bytes as they are (8-bit mode), NUL characters included.
    QRcode *code = QRcode_encodeData(int(bytes.size()),
                                     reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                                     QR_ECLEVEL_L);
    if (!code)
        return rows;
    const int n = code->width;
    rows.reserve(n);
    for (int y = 0; y < n; ++y) {
        QList<bool> row(n);
        // libqrencode keeps one byte per module, and only its lowest bit tells dark from light;
        // the other bits must be masked off.
        for (int x = 0; x < n; ++x)
            row[x] = (code->data[y * n + x] & 1) != 0;
        rows.append(row);
    }
    QRcode_free(code);
    return rows;
}

QImage QRCodeEncoder::imageForText(const QString &text, double sideLength)
{
    const int side = int(std::lround(sideLength));
    const QList<QList<bool>> rows = modules(text);
    const int n = int(rows.size());
    if (n == 0 || side < n + 6)
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double module = double(side) / (n + 6);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Edges are rounded to whole pixels so that neighbouring modules meet without seams.
    auto edge = [module](int i) { return int(std::lround((i + 3) * module)); };
    // Each square ends one pixel before the next edge because QRect's corner points are inclusive.
    // With 21 modules and a side of 100, a module is about 3.7 pixels; the first edges fall at 11,
    // 15, 19 and 22, giving widths of 4, 4 and 3.
    for (int y = 0; y < n; ++y) {
        const QList<bool> &row = rows.at(y);
        for (int x = 0; x < n; ++x) {
            if (row.at(x))
                painter.drawRect(QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)));
        }
    }
    return image;
}

} // namespace Kit
