#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>

// A chat picture stretched as the phone stretches a capped image: the corners up to the caps
// keep their size, the one point after each cap is stretched to fill the rest.
class ChatBubbleImage
{
public:
    // The named picture drawn at `size` points, with a left cap of `leftFraction` of its width
    // and a top cap of `topFraction` of its height (both cut to whole points). Null when the
    // picture is missing or the size is empty.
    static QPixmap stretched(const QString &name, double leftFraction, double topFraction,
                             const QSizeF &size);
    // The caps in points for a picture of that size.
    static int leftCap(const QSizeF &pictureSize, double leftFraction);
    static int topCap(const QSizeF &pictureSize, double topFraction);
};
