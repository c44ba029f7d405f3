#pragma once

#include "Common/Money.h"
#include "GoodsDetail/Models/ProductInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

class MyShoppingCartModel;
class PostageModel;

// The points buy panel's rules that touch no widget: the spec groups of "show", the selection,
// the OK button's state, the three price kinds with their texts and totals, and the order line.
// Cash is exact in fen and points are whole numbers: 3 × 12.50 is 37.50, never a float sum.
namespace ScoreGoodsBuyRules {

// The price kind of the order line ("PayType"), in the order of the panel's radio buttons.
enum class PriceKind { PointsOnly = 1, PointsAndCash = 2, Cash = 3 };

// A product's four unit prices. Missing or unreadable values count as 0.
struct UnitPrices
{
    qint64 zintegral = 0; // points only
    qint64 zintegral_money = 0; // points part of points plus cash
    Money zmoney_integral; // cash part of points plus cash
    Money zmoney; // cash only
};
UnitPrices pricesOf(const ProductInfo *product);
// A points value of the reply as a whole number (800, "800", 800.0); 0 for anything else.
qint64 wholePoints(const QVariant &value);
// A number "as the reply gives it" (the texts' "%@"): 100 → "100", 9.9 → "9.9", "20.00" stays;
// nothing readable gives "0".
QString numberAsGiven(const QVariant &value);

// ---- Selection (the groups and "price" keys come from BuyViewRules)
// A selection is complete when every group has a chosen position (0-based; -1 for none). A
// position of ten or more writes two digits into the key and still counts as chosen.
bool isComplete(const QList<int> &chosenPositions);

// ---- The OK button
struct OkState
{
    bool enabled = false;
    QString title;
};
// After a value choice: incomplete → disabled "确定"; a key "price" lacks → "没有该规格产品";
// a matched product without stock (or no match) → "该规格没有库存"; else enabled "确定".
OkState okState(bool complete, bool keyKnown, const ProductInfo *matched);

// ---- Price kinds and totals
QString kindTitle(PriceKind kind, const ProductInfo &product);
struct Totals
{
    Money cash;
    qint64 points = 0;
};
Totals totals(const UnitPrices &prices, PriceKind kind, int count);
// The unit cash price of the kind (0 for points only): whether the total follows each keystroke.
Money selectPrice(const UnitPrices &prices, PriceKind kind);
// "人民币：%.2f元\n积   分：%.f"; with `yuanSign` the cash reads "¥%.2f" (keystrokes of the
// cash-bearing kinds).
QString totalText(const Totals &totals, bool yuanSign = false);
// The total label as the panel builds it, before any choice.
QString initialTotalText();
// The service text around the product's service words; the words are what gets marked.
QString serviceText(const QString &salesService);
// "%@积分" of the user's points.
QString myScoreText(const QVariant &integralNum);

// ---- Buying
// The refusal of "确定" in its order, or an empty text when the order may go ahead.
// `fieldText` the quantity field, `groupsChosen` every group has a value (the caller shows
// "请先选择%@" itself and stops), `product` the matched product.
enum class Refusal { None, NoQuantity, GroupMissing, NoProduct, OverStock };
Refusal refusal(const QString &fieldText, bool groupsChosen, const ProductInfo *product, int count);
QString refusalText(Refusal refusal);
// The order line of the chosen product: unit prices by kind, exact.
std::shared_ptr<MyShoppingCartModel> orderLine(const ProductInfo &product, const QVariant &goodsId,
                                               const QString &name, const QString &img,
                                               const QString &selectionName, PriceKind kind, int count);
std::shared_ptr<PostageModel> postageOf(const ProductInfo &product);

} // namespace ScoreGoodsBuyRules

Q_DECLARE_METATYPE(ScoreGoodsBuyRules::PriceKind)
