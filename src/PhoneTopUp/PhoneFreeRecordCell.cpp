/*
 * Draws one top-up order as a card in the records list: the vendor and state on top, the goods on
 * a grey band, then the total and the buttons. The constructor builds the views once, with fixed
 * texts or empty ones, and fill() puts a record into them. Because a table cell is reused for
 * other rows, fill() has to set again whatever differs between records, including pictures and the
 * visibility of a button.
 */
#include "PhoneTopUp/PhoneFreeRecordCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "PhoneTopUp/Models/PhoneRecordModel.h"
#include "PhoneTopUp/PhoneTopUpOrderRules.h"
#include "PhoneTopUp/PhoneTopUpViews.h"
#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QUrl>

namespace {

const QColor recordCardGrey(240, 240, 240);
const QColor recordBand(247, 247, 247);
const QColor recordAccent(251, 61, 0);
const QColor recordButtonGrey(153, 153, 153);

} // namespace

PhoneFreeRecordCell::PhoneFreeRecordCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    createUI();
}

void PhoneFreeRecordCell::createUI()
{
    // Positions come from the screen's width, as the views are laid out in the constructor, and
    // they do not follow a later change of the cell's size.
    const double W = Kit::Screen::width();
    setBackgroundColor(recordCardGrey);
    contentView()->setBackgroundColor(recordCardGrey);
    // The card is 220 high whatever the row's height; in a taller row the cell's grey shows below
    // it as a gap.
    auto *card = new Kit::View(QRectF(0, 0, W, 220), contentView());
    card->setBackgroundColor(Qt::white);
    card->show();
    iconImageView = new Kit::ImageView(QRectF(10, 10, 25, 25), card);
    iconImageView->setImageNamed(QStringLiteral("ico_vexo"));
    iconImageView->show();
    phoneFreeLabel = PhoneTopUpViews::label(QRectF(45, 10, W / 2, 25), card, QStringLiteral("话费充值"), 15);
    stateLabel = PhoneTopUpViews::label(QRectF(W / 2, 10, W / 2 - 10, 25), card, QString(), 15, recordAccent, Qt::AlignRight);
    createCenterView(card);
    createCellBottom(card);
}

// The band covers 45 to 140 of the card, and the positions inside it count from the band's own
// corner.
void PhoneFreeRecordCell::createCenterView(Kit::View *card)
{
    const double W = Kit::Screen::width();
    auto *band = new Kit::View(QRectF(0, 45, W, 95), card);
    band->setBackgroundColor(recordBand);
    band->show();
    goodsImageView = new Kit::ImageView(QRectF(10, 10, 75, 75), band);
    goodsImageView->show();
    goodsNameLabel = PhoneTopUpViews::label(QRectF(95, 10, W - 185, 36), band, QString(), 13);
    goodsNameLabel->setNumberOfLines(2);
    goodsMoneyLabel = PhoneTopUpViews::label(QRectF(W - 90, 10, 80, 20), band, QString(), 13, Qt::black, Qt::AlignRight);
    goodsCategoryLabel = PhoneTopUpViews::label(QRectF(95, 55, W - 185, 20), band, QString(), 13, recordButtonGrey);
    goodsNumLabel = PhoneTopUpViews::label(QRectF(W - 90, 55, 80, 20), band, QString(), 13, recordButtonGrey, Qt::AlignRight);
}

void PhoneFreeRecordCell::createCellBottom(Kit::View *card)
{
    const double W = Kit::Screen::width();
    // The caption and the total get a width of 10 only as a start; fill() gives them their real
    // frames once the amount is known.
    goodsAllNumLabel = PhoneTopUpViews::label(QRectF(0, 145, 10, 30), card, QStringLiteral("共1件商品 实付款："), 13, Qt::black,
                                   Qt::AlignRight);
    goodsAllMoneyLabel = PhoneTopUpViews::label(QRectF(0, 145, 10, 30), card, QString(), 17, Qt::red);
    freightLabel = PhoneTopUpViews::label(QRectF(W - 100, 145, 95, 30), card, QStringLiteral("(含运费0.00元)"), 13);
    auto *line = new Kit::View(QRectF(0, 178, W, 1), card);
    line->setBackgroundColor(QColor(221, 221, 221));
    line->show();
    payButton = PhoneTopUpViews::outlinedButton(QRectF(W - 90, 184, 80, 30), card, QString(), recordAccent);
    cancelButton = PhoneTopUpViews::outlinedButton(QRectF(W - 180, 184, 80, 30), card, QStringLiteral("取消订单"), recordButtonGrey);
}

// Must run before the cell is shown for a row, since the constructor leaves the record's texts
// empty.
void PhoneFreeRecordCell::fill(const PhoneRecordModel &record, int forRow)
{
    const double W = Kit::Screen::width();
    row = forRow;
    iconImageView->setImageWithURL(QUrl(record.vendor.value(QStringLiteral("logo")).toString()));
    phoneFreeLabel->setText(record.vendor.value(QStringLiteral("name")).toString());
    stateLabel->setText(record.state_desc);
    const QString img = record.good.value(QStringLiteral("img")).toString();
    // The placeholder is set explicitly when there is no picture, otherwise a reused cell would go
    // on showing the goods of its former row.
    if (img.isEmpty())
        goodsImageView->setImageNamed(QStringLiteral("image_BountyMissions_none"));
    else
        goodsImageView->setImageWithURL(QUrl(img), QStringLiteral("image_BountyMissions_none"));
    goodsNameLabel->setText(record.good.value(QStringLiteral("name")).toString());
    goodsMoneyLabel->setText(TelephoneFeeRules::yuanText(record.good.value(QStringLiteral("real_price"))));
    goodsCategoryLabel->setText(QStringLiteral("充值号码:%1").arg(record.good.value(QStringLiteral("mobile")).toString()));
    goodsNumLabel->setText(QStringLiteral("x%1").arg(record.good.value(QStringLiteral("goods_nums")).toInt()));
    const QString total = TelephoneFeeRules::yuanText(record.order_amount);
    goodsAllMoneyLabel->setText(total);
    // The total ends at W - 100, where the freight note starts, and the caption fills the space to
    // its left. With W 375 and a width of 62, the total spans 213 to 275 and the caption 10 to
    // 213.
    const double totalWidth = Kit::Label::textSize(total, Kit::systemFont(17), QSizeF(1000, 40)).width() + 2;
    goodsAllMoneyLabel->setFrame(QRectF(W - 100 - totalWidth, 145, totalWidth, 30));
    goodsAllNumLabel->setFrame(QRectF(10, 145, W - 110 - totalWidth, 30));
    const auto buttons = PhoneTopUpOrderRules::buttonsFor(record.state);
    payButton->setTitle(buttons.payTitle);
    // Set in both directions on each fill, so a cell that hid the button for one order shows it
    // again for the next that allows cancelling.
    cancelButton->setHidden(!buttons.cancelShown);
}
