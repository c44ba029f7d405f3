/*
 * Creates labels and outlined buttons that are already styled and shown, as children of the given
 * parent and placed in its coordinates.
 */
#include "PhoneTopUp/PhoneTopUpViews.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"

namespace PhoneTopUpViews {

Kit::Label *label(const QRectF &frame, QWidget *parent, const QString &text, double size, const QColor &color,
                  Qt::Alignment alignment)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    // Vertical centring is added to whatever the caller passes, so callers should give a
    // horizontal flag only.
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    label->setText(text);
    // In Qt a child added to a parent that is already visible stays hidden until it is shown.
    label->show();
    return label;
}

Kit::Button *outlinedButton(const QRectF &frame, QWidget *parent, const QString &title, const QColor &color)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(color);
    button->titleLabel()->setFont(Kit::systemFont(13));
    button->setBorderWidth(1);
    button->setBorderColor(color);
    button->setCornerRadius(5);
    button->show();
    return button;
}

} // namespace PhoneTopUpViews
