/*
 * Turns the raw values of a product into prices, button states, texts and refusals for buying with
 * points. Product fields first become exact unit prices in pricesOf, and totals, selectPrice and
 * orderLine all work from that result, so the shown total and the order line agree. The functions
 * keep no state between calls, and the result depends on the arguments alone. A usual path is
 * isComplete, then okState for the chosen product, then refusal, and orderLine once nothing is
 * refused.
 */
#include "Points/ScoreGoodsBuyRules.h"

#include "GoodsDetail/SpecSheetState.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/PostageModel.h"
#include "GoodsDetail/BuyViewRules.h"

#include <QLocale>
#include <cmath>

namespace ScoreGoodsBuyRules {

namespace {

// A cash value that cannot be read becomes a default Money, so callers can do sums without
// checking for a missing amount.
Money pointsRulesCash(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

} // namespace

qint64 wholePoints(const QVariant &value)
{
    const auto amount = Money::fromVariant(value);
    return amount ? amount->wholeYuan(Money::Rounding::HalfUp) : 0;
}

// Chooses by the stored type, so the text keeps the form in which the value came. A string is only
// trimmed, not parsed, which is why "20.00" keeps its zeros.
QString numberAsGiven(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Infinity and NaN would otherwise be printed as words in a label.
        if (!std::isfinite(number))
            return QStringLiteral("0");
        // The shortest digits that read back as the same double, so 9.9 is not shown with a long
        // binary tail.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return QStringLiteral("0");
    }
}

// A null product gives four zero prices, so the caller needs no check of its own.
UnitPrices pricesOf(const ProductInfo *product)
{
    UnitPrices prices;
    if (!product)
        return prices;
    prices.zintegral = wholePoints(product->zintegral);
    prices.zintegral_money = wholePoints(product->zintegral_money);
    prices.zmoney_integral = pointsRulesCash(product->zmoney_integral);
    prices.zmoney = pointsRulesCash(product->zmoney);
    return prices;
}

// One negative position is enough to fail. An empty list counts as complete, since a product
// without groups has nothing to choose.
bool isComplete(const QList<int> &chosenPositions)
{
    for (int position : chosenPositions) {
        if (position < 0)
            return false;
    }
    return true;
}

// The checks run from the least to the most specific, and the first that fails sets the title. The
// null check must stay ahead of the stock check, which reads through `matched`.
OkState okState(bool complete, bool keyKnown, const ProductInfo *matched)
{
    if (!complete)
        return { false, QStringLiteral("确定") };
    if (!keyKnown || !matched)
        return { false, QStringLiteral("没有该规格产品") };
    if (BuyViewRules::wholeNumber(matched->store_nums) <= 0)
        return { false, QStringLiteral("该规格没有库存") };
    return { true, QStringLiteral("确定") };
}

// Points are shown as the reply gave them, while cash goes through the exact unit price. A points
// value of 12.5 therefore reads "12.5" here but counts as 13 in totals.
QString kindTitle(PriceKind kind, const ProductInfo &product)
{
    const UnitPrices prices = pricesOf(&product);
    switch (kind) {
    case PriceKind::PointsOnly:
        return QStringLiteral("积分直兑：%1").arg(numberAsGiven(product.zintegral));
    case PriceKind::PointsAndCash:
        return QStringLiteral("换购： %1 积分 + %2 元")
            .arg(numberAsGiven(product.zintegral_money), prices.zmoney_integral.toString());
    case PriceKind::Cash:
        return QStringLiteral("直购价：%1元").arg(prices.zmoney.toString());
    }
    return QString();
}

Totals totals(const UnitPrices &prices, PriceKind kind, int count)
{
    // A negative count is treated as 0, so a total cannot turn negative through the count. The
    // 64-bit type keeps the points product from being computed in int.
    const qint64 n = qMax(0, count);
    switch (kind) {
    case PriceKind::PointsOnly:
        return { Money(), prices.zintegral * n };
    case PriceKind::PointsAndCash:
        return { prices.zmoney_integral * n, prices.zintegral_money * n };
    case PriceKind::Cash:
        return { prices.zmoney * n, 0 };
    }
    return {};
}

Money selectPrice(const UnitPrices &prices, PriceKind kind)
{
    switch (kind) {
    case PriceKind::PointsOnly:
        return Money();
    case PriceKind::PointsAndCash:
        return prices.zmoney_integral;
    case PriceKind::Cash:
        return prices.zmoney;
    }
    return Money();
}

QString totalText(const Totals &totals, bool yuanSign)
{
    // The first call fills %1 and %2 in one pass and leaves %3 for the points. Without the sign,
    // %1 simply becomes empty.
    return QStringLiteral("人民币：%1%2元\n积   分：%3")
        .arg(yuanSign ? QStringLiteral("¥") : QString(), totals.cash.toString())
        .arg(totals.points);
}

QString initialTotalText()
{
    return QStringLiteral("人民币： %1元\n积   分：%2").arg(Money().toString()).arg(0);
}

QString serviceText(const QString &salesService)
{
    // The service words come first, so the part to be marked starts at position 0 and has the
    // length of `salesService`.
    return salesService
        + QStringLiteral("\n\n根据国家相关法律规定，食品、保健 食品类商品属于特殊商品，一经售出非质量问题概不退换货。");
}

QString myScoreText(const QVariant &integralNum)
{
    return numberAsGiven(integralNum) + QStringLiteral("积分");
}

// The first failing check wins, and the product must be tested for null before its stock is read.
Refusal refusal(const QString &fieldText, bool groupsChosen, const ProductInfo *product, int count)
{
    if (fieldText.isEmpty() || fieldText == u"0")
        return Refusal::NoQuantity;
    if (!groupsChosen)
        return Refusal::GroupMissing;
    if (!product)
        return Refusal::NoProduct;
    // Buying the whole stock is allowed: with 5 in stock, 5 passes and 6 is refused.
    if (count > BuyViewRules::wholeNumber(product->store_nums))
        return Refusal::OverStock;
    return Refusal::None;
}

// GroupMissing and None both give an empty text, so a caller must look at the enum value, not the
// text, to know whether the order may go ahead.
QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::NoQuantity:
        return QStringLiteral("请输入您需要购买的数量!");
    case Refusal::NoProduct:
        return QStringLiteral("请选择产品!");
    case Refusal::OverStock:
        return QStringLiteral("购买数量超过了最大库存量!");
    case Refusal::GroupMissing: // told by the group check itself
    case Refusal::None:
        break;
    }
    return QString();
}

// Prices on the line are for one piece; `count` goes only into `number` and is not multiplied in
// here.
std::shared_ptr<MyShoppingCartModel> orderLine(const ProductInfo &product, const QVariant &goodsId,
                                               const QString &name, const QString &img,
                                               const QString &selectionName, PriceKind kind, int count)
{
    const UnitPrices prices = pricesOf(&product);
    auto line = std::make_shared<MyShoppingCartModel>();
    line->products_id = qint64(BuyViewRules::wholeNumber(product.productid));
    line->goods_id = qint64(BuyViewRules::wholeNumber(goodsId.toString()));
    line->number = count;
    line->name = name;
    line->img = img;
    line->spec_array = selectionName;
    line->Rate_Amount = 0;
    line->product_postage = 0;
    line->virtual_amount = product.virtual_amount;
    line->vendor_id = product.vendor_id;
    // The enum's numbers 1 to 3 leave the program's types here, so reordering or renumbering
    // PriceKind would change the meaning of order lines.
    line->PayType = int(kind);
    // Unit prices: cash as an exact text of fen, points whole.
    line->cost_price = selectPrice(prices, kind).toString();
    switch (kind) {
    case PriceKind::PointsOnly:
        line->Integral_Amount = prices.zintegral;
        break;
    case PriceKind::PointsAndCash:
        line->Integral_Amount = prices.zintegral_money;
        break;
    case PriceKind::Cash:
        line->Integral_Amount = qint64(0);
        break;
    }
    return line;
}

std::shared_ptr<PostageModel> postageOf(const ProductInfo &product)
{
    return SpecSheetState::postageOf(product);
}

} // namespace ScoreGoodsBuyRules
