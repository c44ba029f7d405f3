#pragma once

#include "Common/Money.h"
#include "GoodsDetail/Models/GoodsDetailSelectSizeModel.h"
#include "GoodsDetail/Models/GoodsDetailSpecModel.h"

#include <QColor>
#include <QString>
#include <optional>

class GoodsDetailProductsModel;

// The spec sheet's rules that touch no widget: which product a choice names, the quantity
// field's edits and bounds, the states of its buttons and the texts of its lines.
namespace GoodsDetailSizeRules {

// One picked value: the group's id and the value (an empty value: nothing picked there).
struct Pick
{
    QString groupId;
    QString value;
};

// The index in `products` of the first product whose spec values are exactly the picked
// values, group by group (the product's value for each picked group, in any order, and no
// group of its own left unpicked); -1 when none. A goods without groups matches its first
// product without spec values.
int matchProduct(const QList<Pick> &picks, const GoodsDetailSelectSizeModelList &products);

// Whether the quantity field takes an edit replacing `length` characters at `location` of
// `current` by `replacement`: digits only, never a leading 0, at most 3 characters.
bool acceptsQuantityEdit(const QString &current, int location, int length, const QString &replacement);

// The quantity after editing ends: blank gives 1; above the purchase limit (when it applies)
// the limit, with `overLimit` set.
struct EndedQuantity
{
    int quantity = 1;
    bool overLimit = false;
};
EndedQuantity quantityAfterEditing(const QString &text, bool isXG, int xgnum);

// The plus button's bound: the purchase limit when it applies, else the stock.
int plusBound(bool isXG, int xgnum, int storeNums);
int afterMinus(int quantity);
// The quantity after a tap on plus (unchanged at or above the bound).
int afterPlus(int quantity, bool isXG, int xgnum, int storeNums);

struct QuantityControls
{
    int quantity = 1;
    bool fieldEnabled = true;
    bool minusEnabled = true;
    bool plusEnabled = true;
};
// With a plan in force the quantity is 1 and nothing can change it.
QuantityControls quantityControls(int quantity, bool isXG, int xgnum, int storeNums, bool planInForce);

// The confirm button.
enum class MatchState { NotYet, Matched, NoProduct };
struct ConfirmButton
{
    QString title;
    bool enabled = true;
};
// `previousTitle` is kept for a matched product out of stock.
ConfirmButton confirmButton(MatchState state, bool inStock, bool planInForce, const QString &previousTitle);

// "有货" / "无货".
QString stockWord(const QVariant &storeNums);
// "每人限购%d件" with the limit when it applies, else empty.
QString limitLine(bool isXG, const QVariant &xgnum);
// "￥<price>   <stock word>\n商品编号：<number>"; 0.00 for an unreadable price.
QString priceLine(const GoodsDetailProductsModel *product);
// The installment message: below 600.00 the threshold, else "当前商品暂不支持分期" when no
// plan is offered, else empty.
QString stageMessage(const QVariant &costPrice, bool noPlanOffered);

// The saving line: the pocket-money balance for pocket-money goods, else what the buyer saves
// against the market price for the quantity; nothing (the line hidden) unless above 0.00.
std::optional<QString> savingLine(const GoodsDetailProductsModel *product, int quantity,
                                  bool pocketMoneyOnly, const QVariant &balance);

// A value button's tag: the group id times 100 plus the value's position, worked out in 64
// bits; 0 (no tag) when the group id is no whole number or the tag would not fit an int.
int valueButtonTag(const QVariant &groupId, int position);

// A server value as a whole number (0 when missing or unreadable).
int wholeNumber(const QVariant &value);

} // namespace GoodsDetailSizeRules
