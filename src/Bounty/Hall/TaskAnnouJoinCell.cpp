/*
 * Builds the subviews of a participant row once, in the constructor, and chains their frames so
 * that each is placed from the one before. Text, avatar picture, badge and the final label widths
 * come later from the list's cellForRowAtIndexPath, which fills the same cell again for other
 * rows.
 */
#include "Bounty/Hall/TaskAnnouJoinCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

TaskAnnouJoinCell::TaskAnnouJoinCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    const QColor orangeRed(251, 61, 0);
    iconImageView = new Kit::ImageView(QRectF(10, 10, 60, 60), contentView());
    iconImageView->setBackgroundColor(Qt::cyan);
    // Half of the 60 point side, which turns the square into a circle; the clipping makes the
    // picture follow it.
    iconImageView->setCornerRadius(30);
    iconImageView->setClipsToBounds(true);
    iconImageView->show();
    // On the row itself, so that the disclosure indicator's room does not cut the badge off.
    stateImageView = new Kit::ImageView(QRectF(W - 59, 0, 59, 17), this);
    stateImageView->show();
    titleLabel = new Kit::Label(QRectF(iconImageView->frame().right() + 5, 10, W - 140, 20), contentView());
    titleLabel->setFont(Kit::systemFont(13));
    titleLabel->show();
    // Starts at x 75 and y 40. The width of 200 is provisional: the list fits it to the text and
    // then moves the count label up against it.
    joinTimeLabel = new Kit::Label(QRectF(titleLabel->frame().left(), titleLabel->frame().bottom() + 10, 200, 20),
                                   contentView());
    joinTimeLabel->setFont(Kit::systemFont(13));
    joinTimeLabel->setTextColor(QColor(0xAA, 0xAA, 0xAA));
    joinTimeLabel->setAdjustsFontSizeToFitWidth(true);
    joinTimeLabel->show();
    joinCountLabel = new Kit::Label(QRectF(joinTimeLabel->frame().right() + 5, joinTimeLabel->frame().top(), 60, 20),
                                    contentView());
    joinCountLabel->setFont(Kit::systemFont(13));
    joinCountLabel->setTextAlignment(Qt::AlignHCenter);
    joinCountLabel->setTextColor(orangeRed);
    joinCountLabel->setBorderWidth(1);
    joinCountLabel->setBorderColor(orangeRed);
    joinCountLabel->setHidden(true);
}
