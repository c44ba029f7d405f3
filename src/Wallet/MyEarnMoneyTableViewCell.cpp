/*
 * Lays out one period of the commission list once, in the constructor, and later only changes
 * texts and bar widths. The constructor keeps the labels and the two bar fills in members, and
 * FillCellWithModel() writes every one of them, so a reused cell shows nothing of its previous
 * period. Both parts compute the track width from the screen width, and the two must agree.
 */
#include "Wallet/MyEarnMoneyTableViewCell.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Wallet/Models/MyEarnMoneyModel.h"
#include "Wallet/MyEarnMoneyRules.h"
#include "Wallet/MyEarnMoneyVIew.h"
#include "Wallet/WalletViews.h"

namespace {

const QColor rowGrey(116, 116, 116);

// The line takes up 0.5 of height, so the block below the line at 30 starts at 30.5 and the one
// below 70.5 at 71.
Kit::View *hairline(Kit::View *parent, double y)
{
    auto *line = new Kit::View(QRectF(0, y, Kit::Screen::width(), 0.5));
    line->setBackgroundColor(QColor(247, 247, 247));
    parent->addSubview(line);
    return line;
}

} // namespace

MyEarnMoneyTableViewCell::MyEarnMoneyTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                                   QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double w = Kit::Screen::width();
    Kit::View *content = contentView();
    MonthLab = WalletViews::label(content, QRectF(0, 0, w, 30), QString(), 12, rowGrey);
    MonthLab->setBackgroundColor(QColor(240, 240, 240));
    hairline(content, 30);
    const auto half = [&](double x, const QString &icon) {
        auto *image = new Kit::ImageView(QRectF(x + 5, 35.5, 30, 30));
        image->setImageNamed(icon);
        content->addSubview(image);
        Kit::Label *label = WalletViews::label(content, QRectF(x + 45, 30.5, w / 2 - 35, 40), QString(), 12, rowGrey);
        label->setNumberOfLines(2);
        return label;
    };
    VisitNumLab = half(0, QStringLiteral("ico_store_blue"));
    SellNumLab = half(w / 2, QStringLiteral("ico_money_red"));
    hairline(content, 70.5);
    WalletViews::label(content, QRectF(10, 71, 120, 30), QStringLiteral("提成收入(元)："), 12, Qt::black);
    GetMoneyLab = WalletViews::label(content, QRectF(0, 71, w - 10, 30), QString(), 12, rowGrey,
                                     Qt::AlignRight | Qt::AlignVCenter);
    hairline(content, 101);
    // The last three parameters are references to the member pointers, so one lambda builds both
    // bars and stores their parts for FillCellWithModel().
    const auto bar = [&](double y, const QColor &color, Kit::View *&fill, Kit::Label *&share, Kit::Label *&money) {
        auto *track = new Kit::View(QRectF(10, y, w - 20, 20));
        track->setBackgroundColor(QColor(230, 230, 230));
        track->setCornerRadius(5);
        track->setClipsToBounds(true);
        content->addSubview(track);
        // The width stays 0 until a model is filled in. The labels are added to the track after
        // this view, so they lie over the coloured part.
        fill = new Kit::View(QRectF(0, 0, 0, 20));
        fill->setBackgroundColor(color);
        fill->setCornerRadius(5);
        track->addSubview(fill);
        share = WalletViews::label(track, QRectF(10, 0, w - 40, 20), QString(), 12, Qt::white);
        money = WalletViews::label(track, QRectF(0, 0, w - 30, 20), QString(), 12, Qt::white,
                                   Qt::AlignRight | Qt::AlignVCenter);
    };
    bar(111.5, MyEarnMoneyVIew::inviteColor(), VistProcessView, VisitPercentlab, VistMoney);
    bar(151.5, MyEarnMoneyVIew::saleColor(), SellProcessView, SellPercentLab, SellMoney);
}

void MyEarnMoneyTableViewCell::FillCellWithModel(const MyEarnMoneyModel &model)
{
    using namespace MyEarnMoneyRules;
    MonthLab->setText(QStringLiteral("  ") + model.dates);
    VisitNumLab->setText(model.num + QStringLiteral("\n已邀请商家(户)"));
    SellNumLab->setText(model.amount + QStringLiteral("\n伙伴销售额(元)"));
    // Each share is measured against this period's own income, not against a target.
    const Shares parts = shares(model.invite_com, model.sales_com);
    GetMoneyLab->setText(parts.income.toString(2));
    // Must equal the width of the tracks made in the constructor. On a screen 375 wide it is 355,
    // so commissions of 30 and 70 give fills of 106.5 and 248.5.
    const double track = Kit::Screen::width() - 20;
    VistProcessView->setFrame(QRectF(0, 0, parts.invite * track, 20));
    VisitPercentlab->setText(QStringLiteral("邀请商户(元)：") + BackPercent(parts.invite));
    // Unlike the income above, a numeric amount is not padded to two decimals: 12.5 stays "12.5".
    VistMoney->setText(numberText(model.invite_com));
    SellProcessView->setFrame(QRectF(0, 0, parts.sales * track, 20));
    SellPercentLab->setText(QStringLiteral("销售提成(元)：") + BackPercent(parts.sales));
    SellMoney->setText(numberText(model.sales_com));
}
