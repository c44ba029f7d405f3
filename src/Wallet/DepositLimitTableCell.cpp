/*
 * Lays out the row once and refills it for each pack it shows. fillWithModel keeps the pack in
 * info and takes the texts and the button's look from DepositLimitRules. A tap runs GetLimit,
 * which judges the state in info again and passes the id on, so the cell itself sends no request.
 */
#include "Wallet/DepositLimitTableCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Wallet/DepositLimitRules.h"
#include "Wallet/Models/DepositLimitModel.h"
#include "Wallet/WalletViews.h"

DepositLimitTableCell::DepositLimitTableCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                             QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double w = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Icon = new Kit::ImageView(QRectF(10, 10, 40, 40));
    Icon->setImageNamed(QStringLiteral("ico_withdraw-deposit"));
    contentView()->addSubview(Icon);
    DepositLab = WalletViews::label(contentView(), QRectF(60, 5, w / 2, 20), QString(), 12, WalletViews::accent());
    TimeLab = WalletViews::label(contentView(), QRectF(60, 35, w / 2, 20), QString(), 12, QColor(116, 116, 116));
    GetBtn = new Kit::Button(QRectF(w - 80, 15, 60, 30));
    GetBtn->titleLabel()->setFont(Kit::systemFont(12));
    GetBtn->setCornerRadius(5);
    GetBtn->addTarget(this, [this] { GetLimit(); });
    contentView()->addSubview(GetBtn);
    // The line at y 59, one point high, closes a row of 60 points.
    auto *rule = new Kit::View(QRectF(10, 59, w - 10, 1));
    rule->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    contentView()->addSubview(rule);
}

void DepositLimitTableCell::fillWithModel(const std::shared_ptr<DepositLimitModel> &model)
{
    // Stored before the null check: a reused cell given no pack keeps its old texts, but its
    // button can no longer send the old pack's id.
    info = model;
    if (!model)
        return;
    DepositLab->setText(DepositLimitRules::amountText(model->amount));
    TimeLab->setText(DepositLimitRules::validityText(model->end_date));
    const DepositLimitRules::PackButton look = DepositLimitRules::button(model->state);
    // A state the list does not know shows no button.
    GetBtn->setHidden(look.look == DepositLimitRules::ButtonLook::None);
    GetBtn->setTitle(look.title);
    GetBtn->setUserInteractionEnabled(look.tappable);
    // Both branches set background, title colour and border width, because a reused cell still
    // carries the look of its former pack.
    if (look.look == DepositLimitRules::ButtonLook::Receive) {
        GetBtn->setBackgroundColor(Qt::transparent);
        GetBtn->setTitleColor(WalletViews::accent());
        GetBtn->setBorderColor(WalletViews::accent());
        GetBtn->setBorderWidth(1);
    } else {
        GetBtn->setBackgroundColor(Kit::RGBColor(200, 200, 200));
        GetBtn->setTitleColor(Qt::white);
        GetBtn->setBorderWidth(0);
    }
}

QString DepositLimitTableCell::GetHBUseDate(const QString &text)
{
    return DepositLimitRules::GetHBUseDate(text);
}

void DepositLimitTableCell::GetLimit()
{
    // The state decides here, not the button's look, so a direct call for a received or used pack
    // does nothing either.
    if (!info || DepositLimitRules::button(info->state).look != DepositLimitRules::ButtonLook::Receive)
        return;
    // Calling an empty std::function throws, so a cell without a receiver ignores the tap.
    if (GetBlock)
        GetBlock(info->lid);
}
