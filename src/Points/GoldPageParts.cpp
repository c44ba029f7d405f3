/*
 * Makes the labels and separator lines of the white boxes, each created as a child of the widget
 * passed in.
 */
#include "Points/GoldPageParts.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

Kit::Label *GoldPageParts::caption(const QRectF &frame, const QString &text, double size, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(Kit::RGBColor(51, 51, 51));
    label->setText(text);
    return label;
}

Kit::Label *GoldPageParts::value(const QRectF &frame, double size, const QColor &color, QWidget *parent)
{
    // Builds on caption for the font and parent, then overrides its dark grey; the text stays
    // empty for the caller to set.
    auto *label = caption(frame, QString(), size, parent);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void GoldPageParts::line(double y, QWidget *parent)
{
    (new Kit::View(QRectF(0, y, Kit::Screen::width(), 1), parent))->setBackgroundColor(Kit::RGBColor(240, 240, 240));
}
