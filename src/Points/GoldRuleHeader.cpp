/*
 * Builds the table header that shows the rule text inside a dashed frame. make measures the
 * wrapped text first, because the heights of the header and of the picture from imageWithSize both
 * follow from it.
 */
#include "Points/GoldRuleHeader.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QPainter>
#include <QPen>
#include <cmath>

Kit::View *GoldRuleHeader::make(const QString &text, double dash, int labelTag, int imageTag)
{
    const double W = Kit::Screen::width();
    auto *label = new Kit::Label(QRectF(10, 10, W - 20, 0));
    label->setTag(labelTag);
    label->setFont(Kit::systemFont(14));
    label->setTextColor(Qt::gray);
    label->setNumberOfLines(0);
    label->setText(text);
    // The height the label itself needs for the text at that width.
    const double h = text.isEmpty() ? 0 : std::ceil(label->sizeThatFits(QSizeF(W - 20, 10000)).height());
    auto *header = new Kit::View(QRectF(0, 0, W, h + 20));
    auto *image = new Kit::ImageView(QRectF(5, 5, W - 10, h + 10), header);
    image->setTag(imageTag);
    image->setImage(imageWithSize(QSizeF(W - 10, h + 10), Qt::white, 3, dash));
    label->setFrame(QRectF(10, 10, W - 20, h));
    // Added after the image so that the text lies over the frame.
    header->addSubview(label);
    return header;
}

QPixmap GoldRuleHeader::imageWithSize(const QSizeF &size, const QColor &borderColor, double borderWidth, double dash)
{
    const qreal scale = 2;
    QPixmap pixmap((size * scale).toSize());
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    if (size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    QPen pen(borderColor, borderWidth);
    // QPen counts dash lengths in pen widths: a dash of 3 with a pen of 3 becomes 1, which draws 3
    // points.
    pen.setDashPattern({dash / borderWidth, dash / borderWidth});
    painter.setPen(pen);
    // Inset by half the pen, as the stroke is centred on the rectangle and its outer half would
    // otherwise be cut off.
    painter.drawRect(QRectF(QPointF(0, 0), size).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2));
    return pixmap;
}
