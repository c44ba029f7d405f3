/*
 * Builds a borderless text field with a bold title label laid over its left part, and on request
 * puts an icon in the left-view slot. The type passed to the constructor affects only the icon.
 */
#include "Common/UITextFieldSBar.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"

UITextFieldSBar::UITextFieldSBar(const QRectF &frame, int type)
    : Kit::TextField(frame)
    , type(type)
{
    setReturnKeyType(Kit::ReturnKeyType::Done);
    setBorderStyle(Kit::TextBorderStyle::None);
    setClipsToBounds(true);
    labelTitle = new Kit::Label(QRectF(10, 2, 68, 30));
    labelTitle->setBackgroundColor(Qt::transparent);
    labelTitle->setTextColor(Kit::RGBColor(255, 61, 0));
    QFont font = labelTitle->font();
    font.setBold(true);
    font.setPixelSize(16);
    labelTitle->setFont(font);
    // The label covers part of the field, so taps have to pass through it to the text input.
    labelTitle->setUserInteractionEnabled(false);
    addSubview(labelTitle);
}

void UITextFieldSBar::setLeftImage(const QString &name)
{
    if (type != 0 && type != 1)
        return;
    // The icon sits in a 40-point slot, so that the text starts at x 40.
    auto *slot = new Kit::View(QRectF(0, 0, 40, frame().height()));
    const double x = type == 0 ? 10 : 8;
    // Centres the 24-point icon vertically: a field 40 points high gives y = (40 - 24) / 2 = 8.
    const double y = (frame().height() - 24) / 2;
    m_icon = new Kit::ImageView(QRectF(x, y, 24, 24));
    m_icon->setImageNamed(name);
    slot->addSubview(m_icon);
    setLeftView(slot);
    setLeftViewMode(Kit::TextFieldViewMode::Always);
}
