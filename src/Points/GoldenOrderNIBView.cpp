/*
 * Lays out a ticket picture and a white card of caption and value rows, then fills both from one
 * order reply. The constructor makes the labels and keeps those that change; fill() takes the
 * picture's texts from the goldstamp map and the rows from order_detl. The same rows serve both
 * sides of a trade: is_sell picks the captions for the other party, the fee and the total.
 */
#include "Points/GoldenOrderNIBView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Points/GoldPlateRules.h"

namespace {

const QColor goldenOrderInk(51, 51, 51);

// Sets the regular system font, so a caller that wants bold has to set the font again afterwards.
Kit::Label *goldenOrderLabel(const QRectF &frame, const QString &text, double size, const QColor &color, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setText(text);
    return label;
}


// An amount, or nothing when the reply leaves it out.
QString goldenOrderAmount(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    return value.isNull() || !value.isValid() ? QString() : GoldPlateRules::moneyText(value);
}

} // namespace

GoldenOrderNIBView::GoldenOrderNIBView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    const double W = frame.width();
    goldenBGImageView = new Kit::ImageView(QRectF(10, 10, W - 20, 95), this);
    goldenBGImageView->setImageNamed(QStringLiteral("image_jp"));
    goldenBGImageView->setContentMode(Kit::ContentMode::ScaleToFill);
    noLabel = goldenOrderLabel(QRectF(20, 5, 200, 15), QStringLiteral("No."), 10, Qt::white, goldenBGImageView);
    auto *yuan = goldenOrderLabel(QRectF(30, 30, 30, 30), QStringLiteral(" ￥"), 22, Qt::white, goldenBGImageView);
    yuan->setFont(Kit::boldSystemFont(22));
    moneyLabel = goldenOrderLabel(QRectF(70, 20, 140, 40), QString(), 35, Qt::white, goldenBGImageView);
    moneyLabel->setFont(Kit::boldSystemFont(35));
    goldenOrderLabel(QRectF(W / 5 * 3, 40, 55, 20), QStringLiteral("金票"), 22, Qt::white, goldenBGImageView);
    effectiveLabel = goldenOrderLabel(QRectF(20, 70, 300, 15), QStringLiteral("有效期:"), 10, Qt::white, goldenBGImageView);

    GoldenOrderCenterView = new Kit::View(QRectF(0, 115, W, 11 * 36), this);
    GoldenOrderCenterView->setBackgroundColor(Qt::white);
    // Makes one row with its divider and returns the value label; captionLabel is passed only for
    // captions that fill() rewords. Row 5 starts at y 180 and has its divider at 215. The value
    // starts at W - 232 and is 220 wide, so it ends 12 from the right edge.
    const auto row = [this, W](int index, const QString &caption, Kit::Label **captionLabel) {
        const double y = index * 36;
        auto *left = goldenOrderLabel(QRectF(12, y, 130, 36), caption, 14, goldenOrderInk, GoldenOrderCenterView);
        if (captionLabel)
            *captionLabel = left;
        auto *value = goldenOrderLabel(QRectF(W - 232, y, 220, 36), QString(), 14, goldenOrderInk, GoldenOrderCenterView);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (new Kit::View(QRectF(12, y + 35, W - 12, 1), GoldenOrderCenterView))->setBackgroundColor(QColor(240, 240, 240));
        return value;
    };
    JYMoneyLabel = row(0, QStringLiteral("交易金额"), nullptr);
    SXMoneyLabel = row(1, QStringLiteral("手续费"), &SXFLabel);
    YFMoneyLabel = row(2, QStringLiteral("应付款"), &YFLabel);
    for (Kit::Label *amount : {JYMoneyLabel, SXMoneyLabel, YFMoneyLabel})
        amount->setTextColor(Qt::red);
    goodsNameLabel = row(3, QStringLiteral("商品名称"), nullptr);
    // JYDXMLabel is this row's caption and buyNameLabel its value. JYDXLabel in the next row holds
    // the phone number, unlike the label of the same name in GoldenBuyView, which shows the buyer.
    buyNameLabel = row(4, QStringLiteral("交易对象"), &JYDXMLabel);
    JYDXLabel = row(5, QStringLiteral("联系电话"), nullptr);
    JYStatusLabel = row(6, QStringLiteral("交易状态"), nullptr);
    XDDateLabel = row(7, QStringLiteral("下单时间"), nullptr);
    ZFFSLabel = row(8, QStringLiteral("支付方式"), nullptr);
    JYDHLabel = row(9, QStringLiteral("交易单号"), nullptr);
    // Rows 0 to 9 at 36 each make 360, so the white card ends at 475, right under the last
    // divider.
    GoldenOrderCenterView->setFrame(QRectF(0, 115, W, 10 * 36));
}

// A missing goldstamp or order_detl becomes an empty map, so the other half is still filled.
// Amounts go through goldenOrderAmount(), which leaves a missing one blank.
void GoldenOrderNIBView::fill(const QVariantMap &data)
{
    const QVariantMap ticket = data.value(QStringLiteral("goldstamp")).toMap();
    const QVariantMap order = data.value(QStringLiteral("order_detl")).toMap();
    noLabel->setText(QStringLiteral("No.%1").arg(GoldPlateRules::textOf(ticket, "goldSpId")));
    moneyLabel->setText(goldenOrderAmount(ticket, "amount"));
    effectiveLabel->setText(GoldPlateRules::validityText(GoldPlateRules::textOf(ticket, "beginDt"), GoldPlateRules::textOf(ticket, "endDt")));
    JYMoneyLabel->setText(goldenOrderAmount(order, "pay_amount"));
    SXMoneyLabel->setText(goldenOrderAmount(order, "charge"));
    YFMoneyLabel->setText(goldenOrderAmount(order, "real_amount"));
    goodsNameLabel->setText(GoldPlateRules::textOf(order, "goodname"));
    JYDXLabel->setText(GoldPlateRules::textOf(order, "mobile"));
    // The flag is read as an amount and counts as set when its whole yuan are not 0, so 1 means
    // that the user was the seller.
    const bool sold = GoldPlateRules::moneyOf(order.value(QStringLiteral("is_sell"))).wholeYuan() != 0;
    JYDXMLabel->setText(sold ? QStringLiteral("交易对象(买家)") : QStringLiteral("交易对象(卖家)"));
    // The fee lowers what a seller receives and raises what a buyer pays, hence the sign here and
    // the wording of the total below.
    SXFLabel->setText(sold ? QStringLiteral("-手续费") : QStringLiteral("+手续费"));
    YFLabel->setText(sold ? QStringLiteral("应收款") : QStringLiteral("应付款"));
    // One arg() call for both, as a nickname with %2 in it would otherwise swallow the trade id.
    buyNameLabel->setText(QStringLiteral("%1(No.%2)").arg(GoldPlateRules::textOf(order, "trade_nickname"),
                                                         GoldPlateRules::textOf(order, "tradeId")));
    const QString state = GoldPlateRules::textOf(order, "state_desc");
    JYStatusLabel->setText(state);
    const QColor color = GoldPlateRules::stateColor(state);
    // A state without a colour of its own gets the ink set explicitly, which also clears the
    // colour left by an earlier fill().
    JYStatusLabel->setTextColor(color.isValid() ? color : goldenOrderInk);
    XDDateLabel->setText(GoldPlateRules::GetHBUseDate(GoldPlateRules::textOf(order, "createtime")));
    ZFFSLabel->setText(GoldPlateRules::textOf(order, "pay_type_name"));
    JYDHLabel->setText(GoldPlateRules::textOf(order, "trade_no"));
}
