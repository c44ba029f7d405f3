/*
 * Places a button's image and title by the rectangles SortBarRules computes from its size.
 */
#include "Search/ButtonWithPic.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Search/SortBarRules.h"

ButtonWithPic::ButtonWithPic(const QRectF &frame, QWidget *parent)
    : Kit::Button(frame, parent)
{
}

void ButtonWithPic::layoutSubviews()
{
    // The base layout goes first; otherwise it could overwrite the two frames set below.
    Kit::Button::layoutSubviews();
    const QSizeF content = frame().size();
    imageView()->setFrame(SortBarRules::arrowRect(content));
    titleLabel()->setFrame(SortBarRules::titleRect(content));
}
