/*
 * Answers what a cross-border purchase costs with import tax, how many pieces may be bought, and
 * what is handed on as the order line. The functions keep no state between calls, so each answer
 * comes from its arguments. The sheet's own refusals, the stock fallback and the basic line are
 * left to SpecSheetState; added here are the customs cap, the tax and the texts. At confirm,
 * confirmCheck() yields the count that limitRefusal() can then judge against the purchase limit.
 */
#include "CrossBorder/SeaSelectRules.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/PostageModel.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "GoodsDetail/Models/SpeInfo.h"
#include "Network/SynchronousRequest.h"

#include <QTimeZone>

namespace SeaSelectRules {

// The tax is charged as a whole, not by its excess: at 12.50 per unit, 4 pieces make 50.00 (5000
// fen) and are waived, while 5 make 62.50, which joins the total in full.
Amounts amounts(Money price, Money taxPerUnit, int count)
{
    Amounts a;
    a.goods = price * count;
    a.tax = taxPerUnit * count;
    a.taxCharged = a.tax.fen() > kTaxFreeFen;
    a.total = a.taxCharged ? a.goods + a.tax : a.goods;
    return a;
}

Money amountOf(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

QString yuanText(Money amount)
{
    return QStringLiteral("￥") + amount.toString();
}

QString rateNote(const QVariant &rate)
{
    // The rate is a fraction with a few decimals: read it exactly as a percentage in "fen".
    const Money percent = Money::fromVariant(rate, Money::Rounding::HalfUp)
                              .value_or(Money())
                              .multipliedBy(100)
                              .value_or(Money());
    // A rate of 0.12 becomes 12.00 and prints as 12; arg() replaces just the numbered marker, so
    // the percent sign after it stays.
    return QStringLiteral("本商品适用税率为%1%，若订单总税额≤50元则免征。")
        .arg(percent.toString(0, Money::Rounding::HalfEven));
}

QString endDateBox(const QString &zendDate)
{
    QDateTime end = QDateTime::fromString(zendDate.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!end.isValid())
        return QString();
    // Setting the zone keeps the clock reading, so the month and day shown are those of the text.
    end.setTimeZone(QTimeZone(8 * 3600));
    return QStringLiteral("%1截止").arg(end.toString(QStringLiteral("MM-dd")));
}

SpecSheetState::AmountCap customsCap(Money price)
{
    return { price, Money::fromFen(kCustomsLimitFen) };
}

QuantityCheck checkQuantity(const QString &fieldText, const QStringList &history, int count,
                            const std::shared_ptr<ProductInfo> &product, Money price, bool limited)
{
    return SpecSheetState::checkQuantity(fieldText, history, count, product, { limited, true, customsCap(price) });
}

ConfirmCheck confirmCheck(const SpecSheetState &sheet, const QString &fieldText, Money price)
{
    ConfirmCheck check;
    check.count = sheet.count;
    const auto refusal = sheet.confirmRefusal(fieldText);
    if (refusal == SpecSheetState::Refusal::GroupMissing) {
        check.choicePanel = sheet.refusalText(refusal);
        return check;
    }
    if (refusal != SpecSheetState::Refusal::None) {
        check.toast = sheet.refusalText(refusal);
        return check;
    }
    // A product is needed from here on, which is why the refusals are settled first. The stock
    // comes before the customs cap because it can lower the count: at 300.00 with 5 wanted and 3
    // taken from the history, 900.00 passes where 1500.00 would not.
    const int stock = BuyViewRules::wholeNumber(sheet.MatchProduct()->store_nums);
    if (stock < check.count)
        check.count = SpecSheetState::stockFallback(sheet.mutArray, stock);
    // The server refuses such an order: never hand it on.
    if (!customsCap(price).holds(check.count))
        check.customsAlert = true;
    return check;
}

std::optional<QString> limitRefusal(const std::optional<QString> &answer, int xgnum, int count)
{
    const auto bought = GoodsDetailBuyingRules::boughtCount(answer);
    if (!bought)
        return SynchronousRequest::failureText(answer); // a refusal's own message, else the network notice
    return GoodsDetailBuyingRules::limitMessage(*bought, xgnum, count);
}

// An unreadable answer counts as nothing bought here, while limitRefusal() refuses on the same
// answer.
int loadedBoughtCount(const std::optional<QString> &answer)
{
    return GoodsDetailBuyingRules::boughtCount(answer).value_or(0);
}

std::shared_ptr<MyAllShopChatModel> orderLine(const PMInfo &goods, const PutawayInfo &putaway,
                                              const ProductInfo &product, Money price, Money taxPerUnit,
                                              int count, const QString &selectionName)
{
    auto line = SpecSheetState::summaryLine(goods, count);
    line->products_id = BuyViewRules::wholeNumber(product.productid);
    // Amounts go on as their exact decimal text so that no cent is lost on the way.
    line->cost_price = price.toString();
    line->name = putaway.name;
    line->img = putaway.img;
    line->spec_array = selectionName;
    line->Rate_Amount = taxPerUnit.toString();
    line->virtual_amount = product.virtual_amount;
    line->vendor_id = product.vendor_id;
    return SpecSheetState::oneLineGroup(line, product);
}

} // namespace SeaSelectRules
