/*
 * Draws one receiver row: a round avatar, the phone text over the time, and the amount at the
 * right. The constructor places the views by screen width; fill then sets the texts and shrinks
 * the name label to its text. Call fill before setNewUserBadge, since the badge is placed from the
 * name's right edge.
 */
#include "Activities/PlayEarn/RedTableViewCell.h"

#include "Activities/PlayEarn/Models/RedModel.h"
#include "Activities/PlayEarn/ShareRedRules.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QFontMetricsF>

RedTableViewCell::RedTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    QWidget *content = contentView();
    iconImageView = new Kit::ImageView(QRectF(10, 5, 50, 50), content);
    // Half of the 50 side makes a circle, and clipping cuts the picture to it.
    iconImageView->setCornerRadius(25);
    iconImageView->setClipsToBounds(true);
    const double left = iconImageView->frame().right() + 5;
    nameLabel = new Kit::Label(QRectF(left, 5, 2 * W / 3, 20), content);
    nameLabel->setFont(Kit::systemFont(15));
    timeLabel = new Kit::Label(QRectF(left, 30, 2 * W / 3 + 15 - left, 20), content);
    timeLabel->setFont(Kit::systemFont(15));
    // Starts where the time label ends and stops 10 short of the right edge: from 265 to 365 on a
    // 375 wide screen.
    moneyLabel = new Kit::Label(QRectF(2 * W / 3 + 15, 15, W / 3 - 25, 30), content);
    moneyLabel->setFont(Kit::systemFont(15));
    moneyLabel->setTextColor(Qt::red);
    moneyLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    newUserLabel = new Kit::Label(QRectF(0, 5, 40, 15), content);
    newUserLabel->setText(QStringLiteral("新用户"));
    newUserLabel->setBackgroundColor(Qt::white);
    newUserLabel->setTextColor(Qt::red);
    newUserLabel->setFont(Kit::systemFont(12));
    newUserLabel->setTextAlignment(Qt::AlignCenter);
    newUserLabel->setBorderWidth(1);
    newUserLabel->setBorderColor(Qt::red);
    newUserLabel->setHidden(true);
}

void RedTableViewCell::fill(const RedModel &model)
{
    iconImageView->setImageWithURL(QUrl(model.logo), QStringLiteral("发红包头像"));
    nameLabel->setText(model.mobile);
    // The name as wide as its text.
    const double nameWidth = QFontMetricsF(Kit::systemFont(15)).horizontalAdvance(model.mobile);
    QRectF name = nameLabel->frame();
    name.setWidth(nameWidth);
    nameLabel->setFrame(name);
    timeLabel->setText(model.time);
    moneyLabel->setText(ShareRedRules::receiverAmountText(model.amount));
}

void RedTableViewCell::setNewUserBadge(bool shown)
{
    // A name 90 wide ends at 155, so its badge starts at 175.
    newUserLabel->setFrame(QRectF(nameLabel->frame().right() + 20, 5, 40, 15));
    newUserLabel->setHidden(!shown);
}
