/*
 * Draws a named picture at a requested size in nine parts: the caps, cut to whole points, mark off
 * corners that keep their size, and the strips between them are scaled to fill the rest. The same
 * caps are used twice, in points for the target and in pixels for the source, tied together by the
 * picture's device pixel ratio.
 */
#include "Messages/ChatBubbleImage.h"

#include "Kit/Image.h"

#include <QMargins>
#include <QPainter>
#include <QtMath>
#include <qdrawutil.h>

int ChatBubbleImage::leftCap(const QSizeF &pictureSize, double leftFraction)
{
    return int(qFloor(pictureSize.width() * leftFraction));
}

int ChatBubbleImage::topCap(const QSizeF &pictureSize, double topFraction)
{
    return int(qFloor(pictureSize.height() * topFraction));
}

QPixmap ChatBubbleImage::stretched(const QString &name, double leftFraction, double topFraction,
                                   const QSizeF &size)
{
    const QPixmap picture = Kit::Image::named(name);
    if (picture.isNull() || size.isEmpty())
        return {};
    const QSizeF points = Kit::Image::size(picture);
    const int left = leftCap(points, leftFraction);
    const int top = topCap(points, topFraction);
    // The caps of the far sides: what is left after the stretched point.
    const int right = qMax(0, int(points.width()) - left - 1);
    // A 40 by 30 picture with both fractions at 0.5 gets left 20, right 19, top 15 and bottom 14,
    // leaving one point to stretch each way; qMax stops a far cap from going negative.
    const int bottom = qMax(0, int(points.height()) - top - 1);
    const qreal ratio = qMax<qreal>(1, picture.devicePixelRatio());
    QPixmap out(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
    // Set before the painter opens, so that everything below is drawn in points.
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(0, 0, qCeil(size.width()), qCeil(size.height()));
    const QMargins margins(left, top, right, bottom);
    // The source is read in the picture's pixels.
    const QMargins sourceMargins(qRound(left * ratio), qRound(top * ratio), qRound(right * ratio),
                                 qRound(bottom * ratio));
    qDrawBorderPixmap(&painter, target, margins, picture, QRect(QPoint(), picture.size()),
                      sourceMargins, QTileRules(Qt::StretchTile));
    return out;
}
