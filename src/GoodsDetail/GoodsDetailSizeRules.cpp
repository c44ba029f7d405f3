/*
 * Holds the logic behind choosing a spec and a quantity, as functions that keep no state.
 * matchProduct() turns the picks into a product index, and the price, stock and saving lines are
 * built from a product. The quantity functions cover typing, the end of an edit and the plus and
 * minus steps, with the purchase limit or the stock as bound. Reply numbers pass through
 * wholeNumber() or Money, so unreadable values end as zero or as no text.
 */
#include "GoodsDetail/GoodsDetailSizeRules.h"

#include "GoodsDetail/GoodsStageRules.h"
#include "GoodsDetail/Models/GoodsDetailProductsModel.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace GoodsDetailSizeRules {

namespace {

QString sizeGroupKey(const QString &id)
{
    return id.trimmed();
}

bool sizeAllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

int matchProduct(const QList<Pick> &picks, const GoodsDetailSelectSizeModelList &products)
{
    QHash<QString, QString> chosen;
    for (const Pick &pick : picks) {
        const QString group = sizeGroupKey(pick.groupId);
        if (group.isEmpty() || pick.value.isEmpty())
            continue;
        // A later pick in the same group replaces the earlier one, so the size of chosen is the
        // number of distinct groups picked.
        chosen.insert(group, pick.value);
    }
    for (int i = 0; i < products.size(); ++i) {
        const auto &product = products.at(i);
        if (!product)
            continue;
        QSet<QString> covered;
        bool fits = true;
        for (const auto &spec : product->ModelArr) {
            if (!spec)
                continue;
            const QString group = sizeGroupKey(spec->id);
            if (group.isEmpty() || spec->value.isEmpty())
                continue;
            const auto it = chosen.constFind(group);
            if (it == chosen.constEnd() || *it != spec->value) {
                fits = false;
                break;
            }
            covered.insert(group);
        }
        // Every covered group is also in chosen, so equal sizes mean the same set of groups. With
        // a colour and a size picked, a product that lists just the colour covers 1 of 2 and is
        // passed over. The first match in list order wins.
        if (fits && covered.size() == chosen.size())
            return i;
    }
    return -1;
}

bool acceptsQuantityEdit(const QString &current, int location, int length, const QString &replacement)
{
    if (location < 0 || length < 0 || location + length > current.size())
        return false;
    if (!sizeAllDigits(replacement))
        return false;
    // The check looks at the text as it would be after the edit. Clearing the field is allowed,
    // but deleting the 1 of "10" is refused because "0" would remain.
    const QString after = QString(current).replace(location, length, replacement);
    if (after.size() > 3)
        return false;
    return !after.startsWith(u'0');
}

EndedQuantity quantityAfterEditing(const QString &text, bool isXG, int xgnum)
{
    EndedQuantity ended;
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int typed = trimmed.toInt(&ok);
    // An empty field, passable while typing, becomes 1 here, as do zero and numbers that don't
    // parse.
    if (trimmed.isEmpty() || !ok || typed < 1) {
        ended.quantity = 1;
        return ended;
    }
    ended.quantity = typed;
    if (isXG && typed > xgnum) {
        ended.overLimit = true;
        // With a limit of 5, typing 8 gives 5 and sets overLimit. A limit below 1 still gives 1,
        // so the quantity never drops to zero.
        ended.quantity = qMax(xgnum, 1);
    }
    return ended;
}

int plusBound(bool isXG, int xgnum, int storeNums)
{
    return isXG ? xgnum : storeNums;
}

int afterMinus(int quantity)
{
    return quantity > 1 ? quantity - 1 : 1;
}

int afterPlus(int quantity, bool isXG, int xgnum, int storeNums)
{
    return quantity >= plusBound(isXG, xgnum, storeNums) ? quantity : quantity + 1;
}

QuantityControls quantityControls(int quantity, bool isXG, int xgnum, int storeNums, bool planInForce)
{
    QuantityControls c;
    // An installment plan fixes the quantity at one piece, whatever was chosen before, and locks
    // all three controls.
    if (planInForce) {
        c.quantity = 1;
        c.fieldEnabled = c.minusEnabled = c.plusEnabled = false;
        return c;
    }
    c.quantity = quantity;
    c.minusEnabled = quantity != 1;
    c.plusEnabled = !((isXG && quantity == xgnum) || quantity == storeNums);
    return c;
}

ConfirmButton confirmButton(MatchState state, bool inStock, bool planInForce, const QString &previousTitle)
{
    switch (state) {
    case MatchState::NotYet:
        return { QStringLiteral("确定"), true };
    case MatchState::NoProduct:
        return { QStringLiteral("无该商品规格"), false };
    case MatchState::Matched:
        break;
    }
    if (!inStock)
        return { previousTitle, false };
    return { planInForce ? QStringLiteral("立即分期") : QStringLiteral("确定"), true };
}

int wholeNumber(const QVariant &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Converting a double outside the range of int is undefined, so large values, infinities and
    // NaN become 0 first. Fractions are cut off: 3.9 gives 3.
    if (!ok || !std::isfinite(d) || d > 2.0e9 || d < -2.0e9)
        return 0;
    return int(d);
}

int valueButtonTag(const QVariant &groupId, int position)
{
    bool ok = false;
    const qint64 id = groupId.toString().trimmed().toLongLong(&ok);
    // Beyond this the product would overflow even 64 bits.
    if (!ok || id < 0 || id > std::numeric_limits<qint64>::max() / 100 - 100)
        return 0;
    // Group 12 and position 3 give 1203; positions 0 to 99 keep the tags of different groups
    // apart. 0 means no tag, also when the result doesn't fit an int.
    const qint64 tag = id * 100 + position;
    return tag > std::numeric_limits<int>::max() ? 0 : int(tag);
}

QString stockWord(const QVariant &storeNums)
{
    return wholeNumber(storeNums) <= 0 ? QStringLiteral("无货") : QStringLiteral("有货");
}

QString limitLine(bool isXG, const QVariant &xgnum)
{
    return isXG ? QStringLiteral("每人限购%1件").arg(wholeNumber(xgnum)) : QString();
}

QString priceLine(const GoodsDetailProductsModel *product)
{
    const Money price = product ? Money::fromVariant(product->cost_price).value_or(Money()) : Money();
    // The arg() call with several strings fills all places in one pass, so a "%1" inside a product
    // number stays as it is.
    return QStringLiteral("￥%1   %2\n商品编号：%3")
        .arg(price.toString(), stockWord(product ? product->store_nums : QVariant()),
             product ? product->products_no : QString());
}

QString stageMessage(const QVariant &costPrice, bool noPlanOffered)
{
    // The price floor is checked first, so a product below it gets this message even when no plan
    // is offered. An empty result means there is nothing to say.
    if (!GoodsStageRules::reachesFloor(Money::fromVariant(costPrice)))
        return QStringLiteral("商品金额≥600.00元才能使用分期");
    return noPlanOffered ? QStringLiteral("当前商品暂不支持分期") : QString();
}

std::optional<QString> savingLine(const GoodsDetailProductsModel *product, int quantity,
                                  bool pocketMoneyOnly, const QVariant &balance)
{
    // For goods paid with pocket money only, the balance takes the place of the saving, and a
    // missing or zero balance shows no line.
    if (pocketMoneyOnly) {
        const auto money = Money::fromVariant(balance);
        if (!money || *money <= Money())
            return std::nullopt;
        return QStringLiteral("我的私房钱：%1").arg(money->toString());
    }
    if (!product)
        return std::nullopt;
    const auto market = Money::fromVariant(product->market_price);
    const auto cost = Money::fromVariant(product->cost_price);
    if (!market || !cost)
        return std::nullopt;
    // Market price 120, cost 99.50 and quantity 2 give a saving of 41. A quantity of zero or less,
    // or a cost at or above the market price, gives no line.
    const Money saving = (*market - *cost) * qMax(quantity, 0);
    if (saving <= Money())
        return std::nullopt;
    return QStringLiteral("为您节省了%1元").arg(saving.toString());
}

} // namespace GoodsDetailSizeRules
