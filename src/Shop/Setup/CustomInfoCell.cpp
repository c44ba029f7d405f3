/*
 * Builds a customer row once and refills it for each record it has to show. The constructor lays
 * out a round avatar beside three stacked text lines; fill then takes the texts from
 * CustomerRules, so the cell formats nothing itself.
 */
#include "Shop/Setup/CustomInfoCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Shop/Setup/CustomerRules.h"

CustomInfoCell::CustomInfoCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
    const double W = Kit::Screen::width();
    Kit::View *content = contentView();
    avatarView = new Kit::ImageView(QRectF(10, 10, 60, 60));
    avatarView->setCornerRadius(30);
    avatarView->setClipsToBounds(true);
    content->addSubview(avatarView);
    // Runs from beside the avatar to 10 points before the right edge: at W = 375 a label is 285
    // wide and ends at 365.
    auto line = [&](double y, const QColor &colour) {
        auto *label = new Kit::Label(QRectF(80, y, W - 90, 20));
        label->setFont(Kit::systemFont(12));
        label->setTextColor(colour);
        content->addSubview(label);
        return label;
    };
    nameLabel = line(10, Qt::black);
    tradeLabel = line(30, QColor(128, 128, 128));
    profitLabel = line(50, QColor(128, 128, 128));
}

void CustomInfoCell::fill(const std::shared_ptr<CustomInfo> &info)
{
    // A null record is shown as a default one, so a reused cell drops the previous customer's
    // texts and avatar.
    const CustomInfo shown = info ? *info : CustomInfo();
    const QString avatar = CustomerRules::avatarUrl(shown);
    if (avatar.isEmpty())
        avatarView->setImageNamed(QStringLiteral("xx_defult"));
    else
        avatarView->setImageWithURL(QUrl(avatar), QStringLiteral("xx_defult"));
    nameLabel->setText(CustomerRules::titleLine(shown));
    tradeLabel->setText(CustomerRules::tradeLine(shown));
    profitLabel->setText(CustomerRules::profitLine(shown));
}
