#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/Money.h"
#include "GoodsDetail/Models/ProductInfo.h"
#include "GoodsDetail/SpecSheetState.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class PMInfo;
class PutawayInfo;

// The cross-border buy sheet's rules that touch no widget: the import tax and its waiver, the
// customs limit on one purchase, the quantity checks, the confirm's checks and the order line.
namespace SeaSelectRules {

inline constexpr qint64 kTaxFreeFen = 5000; // a tax up to 50.00 is waived
inline constexpr qint64 kCustomsLimitFen = 100000; // one purchase may reach 1000.00, never more

inline const QString kCustomsTitle = QStringLiteral("温馨提示");
inline const QString kCustomsMessage = QStringLiteral("海关规定购买多件的总价不能够超过￥1000，请您分多次购买。");
inline const QString kTaxFreeText = QStringLiteral("关税≤50元，免征");

// The amounts of count pieces at a unit price and a tax per unit.
struct Amounts
{
    Money goods; // price × count
    Money tax; // tax per unit × count
    bool taxCharged = false; // the tax is above 50.00 and joins the total
    Money total; // goods, plus the tax when charged
};
Amounts amounts(Money price, Money taxPerUnit, int count);
// A server amount ("25.01", 25.01, null): nothing read is 0.
Money amountOf(const QVariant &value);

QString yuanText(Money amount); // "￥%.2f"
// "本商品适用税率为%.f%%，若订单总税额≤50元则免征。" with the rate fraction as a whole percentage
// (a null or unreadable rate is 0).
QString rateNote(const QVariant &rate);
// "%@截止" with the end date "yyyy-MM-dd HH:mm:ss" shown as "MM-dd" (Beijing time); empty for
// an unreadable date.
QString endDateBox(const QString &zendDate);

// The customs limit at this unit price (1000.00 passes).
SpecSheetState::AmountCap customsCap(Money price);

// The quantity check after a minus or plus press and after a value tap completing the choice:
// a 0 field shows "1", and the goods amount stays within the customs limit.
using QuantityCheck = SpecSheetState::QuantityCheck;
QuantityCheck checkQuantity(const QString &fieldText, const QStringList &history, int count,
                            const std::shared_ptr<ProductInfo> &product, Money price, bool limited);

// The confirm checks before the purchase-limit question: the sheet's own refusals (a quantity, a
// value in every property, a product), then the stock and the customs limit; the toast (or the
// choice panel's text) that refuses, or nothing when the confirm may go on with `count`.
struct ConfirmCheck
{
    QString toast; // a refusal toast
    QString choicePanel; // "请先选择%@": the panel over the sheet
    int count = 0; // the count to buy when nothing refused
    bool customsAlert = false; // refused: the goods amount is above the customs limit
    bool refused() const { return !toast.isEmpty() || !choicePanel.isEmpty() || customsAlert; }
};
// A count above the stock falls back to the history's last entry within the stock (never below
// 1); a count whose goods amount at `price` is above the customs limit is refused rather than
// bought (`customsAlert`).
ConfirmCheck confirmCheck(const SpecSheetState &sheet, const QString &fieldText, Money price);
// The purchase-limit answer at confirm: no answer or no number is a failure (a refusal's own
// "Message", else the network notice); else the limit's refusal, or nothing when count more
// pieces fit.
std::optional<QString> limitRefusal(const std::optional<QString> &answer, int xgnum, int count);
// The count the load-time question answers: 0 for no answer or no number.
int loadedBoughtCount(const std::optional<QString> &answer);

// The one order line of a buy now, with its shop group, for the cross-border confirmation.
std::shared_ptr<MyAllShopChatModel> orderLine(const PMInfo &goods, const PutawayInfo &putaway,
                                              const ProductInfo &product, Money price, Money taxPerUnit,
                                              int count, const QString &selectionName);

} // namespace SeaSelectRules
