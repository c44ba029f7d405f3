#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace Kit {

// QR symbols of texts, made with libqrencode: the text's UTF-8 bytes in 8-bit mode,
// error-correction level L, the smallest version that holds them.
class QRCodeEncoder
{
public:
    // The module matrix of the symbol, row by row from the top (true = dark); empty when the
    // text is empty or cannot be encoded (too long).
    static QList<QList<bool>> modules(const QString &text);

    // A square image of the given side (pixels) with the symbol drawn as black squares on a
    // clear background: each module side / (n + 6) wide for a symbol n modules wide, three
    // modules of margin on every side. A null image for an empty text, a failed encoding or a
    // side too small to give each module a pixel.
    static QImage imageForText(const QString &text, double side);
};

} // namespace Kit
