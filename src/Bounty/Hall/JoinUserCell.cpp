/*
 * Builds the row's fixed layout once, at construction: an avatar and three text lines placed on
 * the content view from the screen width, left empty for JoinUserView to fill.
 */
#include "Bounty/Hall/JoinUserCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

JoinUserCell::JoinUserCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    iconImageView = new Kit::ImageView(QRectF(10, 10, 60, 60), contentView());
    iconImageView->show();
    // Ends 90 points before the right edge, 80 sooner than the two lines below, leaving room for
    // the join count badge JoinUserView puts there.
    UserNameLabel = new Kit::Label(QRectF(80, 10, W - 170, 20), contentView());
    UserNameLabel->setFont(Kit::systemFont(14));
    UserNameLabel->show();
    totalMoneyLabel = new Kit::Label(QRectF(80, 32, W - 90, 18), contentView());
    totalMoneyLabel->setFont(Kit::systemFont(12));
    totalMoneyLabel->show();
    JoinTimeLabel = new Kit::Label(QRectF(80, 52, W - 90, 18), contentView());
    JoinTimeLabel->setFont(Kit::systemFont(12));
    JoinTimeLabel->setTextColor(QColor(0x74, 0x74, 0x74));
    JoinTimeLabel->show();
}
