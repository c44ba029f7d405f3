/*
 * An arrow button whose tap runs through ArrowClick to the block in arrowBtnClick, and whose image
 * frame is set again on every layout pass.
 */
#include "Home/BYArrow.h"

#include "Kit/ImageView.h"

BYArrow::BYArrow(const QRectF &frame, QWidget *parent)
    : Kit::Button(frame, parent)
{
    setImage(QStringLiteral("Arrow_down"));
    setImage(QStringLiteral("Arrow_down"), Kit::ControlState::Highlighted);
    setBackgroundColor(Qt::white);
    addTarget(this, [this] { ArrowClick(); });
}

void BYArrow::ArrowClick()
{
    if (arrowBtnClick)
        arrowBtnClick();
}

QRectF BYArrow::imageRectForContentRect(const QRectF &content)
{
    return QRectF((content.width() - 18) / 2, 6, 18, 18);
}

void BYArrow::layoutSubviews()
{
    // The base lays out first, so the image frame set afterwards is the one that stays.
    Kit::Button::layoutSubviews();
    if (imageView())
        imageView()->setFrame(imageRectForContentRect(bounds()));
}
