/*
 * Holds the loaded goods and the buyer's choice for a buy sheet and decides about them without
 * touching a widget. takeGoods must run first, as it fills the groups, price table and products
 * that the other methods read. choose then records one position per group, from which the
 * selection key, the titles, the matching product and the price are worked out anew on each call.
 * The quantity helpers are static: they get the field text and history as arguments and return a
 * result that the caller has to apply.
 */
#include "GoodsDetail/SpecSheetState.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/BuyViewRules.h"

// A null goods is replaced by an empty one, so putawayInfo is not null after this call. It is
// stored before show is tested, which lets the caller read the goods even when false is returned.
// The groups need both show and the products.
bool SpecSheetState::takeGoods(const std::shared_ptr<PutawayInfo> &goods)
{
    putawayInfo = goods ? goods : std::make_shared<PutawayInfo>();
    if (ShareMethod::isEmpty(putawayInfo->show))
        return false;
    priceDic = BuyViewRules::priceDic(putawayInfo->show);
    properties = BuyViewRules::properties(putawayInfo->show, putawayInfo->products);
    productInfo = putawayInfo->products.isEmpty() ? nullptr : putawayInfo->products.first();
    return true;
}

bool SpecSheetState::withoutGroups() const
{
    return properties.isEmpty() && putawayInfo && !putawayInfo->products.isEmpty();
}

// Positions count from 0. A negative one is the mark for no choice and is not stored, so it cannot
// overwrite a real choice.
void SpecSheetState::choose(int specId, int position)
{
    if (position >= 0)
        m_chosen.insert(specId, position);
}

int SpecSheetState::chosenPosition(int specId) const
{
    return m_chosen.value(specId, -1);
}

// Follows the order of properties, since m_chosen is an unordered hash. Positions 0 and 2 in two
// groups give "13".
QString SpecSheetState::getSelectID() const
{
    QList<int> positions;
    for (const auto &group : properties)
        positions.append(chosenPosition(group->speInfoId));
    return BuyViewRules::selectionKey(positions);
}

bool SpecSheetState::IsAllSelected() const
{
    return BuyViewRules::isAllSelected(getSelectID(), int(properties.size()));
}

bool SpecSheetState::everyGroupChosen() const
{
    return !firstUnchosen().has_value();
}

std::optional<QString> SpecSheetState::firstUnchosen() const
{
    for (const auto &group : properties) {
        if (chosenPosition(group->speInfoId) < 0)
            return group->name;
    }
    return std::nullopt;
}

// takeGoods does not clear m_chosen, so a stored position may lie past the end of a group's
// values; such a group is left out, as is one without a choice.
QHash<int, QString> SpecSheetState::chosenTitles() const
{
    QHash<int, QString> titles;
    for (const auto &group : properties) {
        const int position = chosenPosition(group->speInfoId);
        if (position >= 0 && position < group->value.size())
            titles.insert(group->speInfoId, group->value.at(position));
    }
    return titles;
}

QString SpecSheetState::getSelectName() const
{
    QString names;
    for (const auto &group : properties) {
        const int position = chosenPosition(group->speInfoId);
        if (position >= 0 && position < group->value.size())
            names += group->value.at(position);
    }
    return names;
}

// Products are matched by value text, not by position, because their spec values carry no
// position. Null before any goods is taken.
std::shared_ptr<ProductInfo> SpecSheetState::MatchProduct() const
{
    return putawayInfo ? BuyViewRules::matchProduct(putawayInfo->products, chosenTitles()) : nullptr;
}

std::optional<Money> SpecSheetState::choicePrice() const
{
    if (withoutGroups()) {
        const auto product = MatchProduct();
        return product ? Money::fromVariant(product->cost_price) : std::nullopt;
    }
    return BuyViewRules::priceOf(priceDic, getSelectID());
}

// Works in fen with integer division, which rounds down: a cap of 500000 fen and a unit price of
// 120000 fen give 4. A price of 0 or less would break the division, so only the general maximum
// applies. The bounds are applied in 64 bits, before the result is narrowed to int.
int SpecSheetState::AmountCap::largestCount() const
{
    if (unitPrice.fen() <= 0)
        return kMaxQuantity;
    return int(qBound(qint64(0), most.fen() / unitPrice.fen(), qint64(kMaxQuantity)));
}

// With a last entry of 8 and a stock of 5 the result is 5. An empty history counts as 0 and gives
// 1, as does a stock below 1.
int SpecSheetState::stockFallback(const QStringList &history, int stock)
{
    const int previous = history.isEmpty() ? 0 : BuyViewRules::wholeNumber(history.last());
    return qMax(1, qMin(previous, stock));
}

int SpecSheetState::stepped(int count, bool plus)
{
    if (plus)
        return count <= kMaxQuantity - 1 ? count + 1 : count;
    return count > 1 ? count - 1 : count;
}

// Runs the checks from the general maximum over stock and amount cap to the buyer's limit. A
// failed stock or cap check returns at once, so the limit is tested only for a quantity that
// passed both. The history comes in by const reference and is changed only in the returned copy,
// which the caller must store back.
SpecSheetState::QuantityCheck SpecSheetState::checkQuantity(const QString &fieldText, const QStringList &history,
                                                            int count, const std::shared_ptr<ProductInfo> &product,
                                                            const QuantityRules &rules)
{
    QuantityCheck check { fieldText, history, count, QString(), false, false };
    int value = BuyViewRules::wholeNumber(fieldText);
    if (fieldText.isEmpty())
        return check;
    if (value <= 0) {
        if (rules.zeroShowsOne) {
            check.fieldText = QStringLiteral("1");
            check.changed = true;
        }
        return check;
    }
    check.changed = true;
    // Goes on with the reduced value: "1200" becomes 999 and, with a stock of 50, then fails the
    // stock check, whose toast replaces this one.
    if (value > kMaxQuantity) {
        check.toast = QStringLiteral("单品购买不能超过999台");
        value = kMaxQuantity;
        check.fieldText = QString::number(kMaxQuantity);
        check.count = kMaxQuantity;
    }
    const int stock = product ? BuyViewRules::wholeNumber(product->store_nums) : 0;
    // A stock of 0 is not handled here; stockState disables the button for it.
    if (product && stock > 0 && value > stock) {
        check.toast = QStringLiteral("购买数量超过范围");
        // When the sheet keeps a history, it appends the new quantity before checking, so the last
        // entry is the refused one. With entries 3 and 9 and a stock of 5, the 9 is dropped and 3
        // is used.
        if (!check.history.isEmpty())
            check.history.removeLast();
        // The entry before may itself be above this stock (a value with less stock chosen since),
        // or hold nothing: the quantity stays within the stock and at least 1.
        check.count = stockFallback(check.history, stock);
        check.fieldText = QString::number(check.count);
        if (rules.amountCap && !rules.amountCap->holds(check.count)) {
            // A dearer value may leave even that above the cap: the most pieces within it.
            check.customsAlert = true;
            const int most = rules.amountCap->largestCount();
            if (most > 0) {
                check.count = most;
                check.fieldText = QString::number(most);
                if (!check.history.isEmpty() && BuyViewRules::wholeNumber(check.history.last()) > most)
                    check.history.last() = check.fieldText;
            } else {
                // Not one piece fits: as the cap's own fall-back, the field is left empty.
                check.count = count;
                check.fieldText.clear();
                check.history.clear();
            }
        }
        return check;
    }
    if (product && stock > 0 && rules.amountCap && !rules.amountCap->holds(value)) {
        check.customsAlert = true;
        if (!check.history.isEmpty())
            check.history.removeLast();
        // The entry before may itself be above the limit (a dearer value chosen since): fall back
        // to the most pieces that stay within it, so that "-" is never locked.
        const int most = rules.amountCap->largestCount();
        // With a most of 2 and entries 4 and 5, the 5 is already dropped and the 4 becomes 2. If
        // the history ends up empty, the field is emptied and count keeps the value passed in.
        if (!check.history.isEmpty() && BuyViewRules::wholeNumber(check.history.last()) > most) {
            if (most > 0)
                check.history.last() = QString::number(most);
            else
                check.history.clear(); // not one piece fits
        }
        check.fieldText = check.history.isEmpty() ? QString() : check.history.last();
        if (!check.fieldText.isEmpty())
            check.count = BuyViewRules::wholeNumber(check.fieldText);
        return check;
    }
    check.count = value;
    // With 3 bought, a limit of 5 and a quantity of 4, the sum 7 is too high and 2 remains. Only a
    // limited goods is held to this.
    if (product && rules.limited && check.count + product->buyCount > product->xgnum) {
        check.toast = QStringLiteral("超过限购数量");
        // An exhausted allowance keeps 1: the confirm's limit question refuses it.
        check.count = qMax(1, product->xgnum - product->buyCount);
        check.fieldText = QString::number(check.count);
    }
    return check;
}

// The order decides which message the buyer sees: a product is looked up only once every group has
// a value, so a missing group is not reported as a missing product.
SpecSheetState::Refusal SpecSheetState::confirmRefusal(const QString &fieldText) const
{
    if (fieldText.isEmpty() || fieldText == u"0")
        return Refusal::NoQuantity;
    if (firstUnchosen())
        return Refusal::GroupMissing;
    if (!MatchProduct())
        return Refusal::NoProduct;
    return Refusal::None;
}

QString SpecSheetState::refusalText(Refusal refusal) const
{
    switch (refusal) {
    case Refusal::NoQuantity:
        return QStringLiteral("请输入您需要购买的数量!");
    case Refusal::GroupMissing:
        // The group is looked up again here, so the text names the group that is missing now, not
        // when the refusal was made.
        return QStringLiteral("请先选择%1").arg(firstUnchosen().value_or(QString()));
    case Refusal::NoProduct:
        return QStringLiteral("请选择产品!");
    case Refusal::None:
        break;
    }
    return QString();
}

// A missing product is treated like one with no stock, so callers may pass the result of
// MatchProduct unchecked. The notice stays empty here.
SpecSheetState::ButtonState SpecSheetState::stockState(const std::shared_ptr<ProductInfo> &product,
                                                       const QString &modeTitle)
{
    ButtonState state;
    if (!product || BuyViewRules::wholeNumber(product->store_nums) < 1) {
        state.stockText = QStringLiteral("已售罄");
        state.title = QStringLiteral("该规格没有库存");
    } else {
        state.stockText = QStringLiteral("有货");
        state.enabled = true;
        state.title = modeTitle;
    }
    return state;
}

// The line has no product data yet: product id, price and postage are not set from the goods
// summary. Its own postage is 0 because postage travels in the PostageModel of the group.
std::shared_ptr<MyShoppingCartModel> SpecSheetState::summaryLine(const PMInfo &goods, int count)
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->goods_id = goods.good_id;
    line->number = count;
    line->zis_special_price = goods.zis_special_price;
    line->is_virtual = goods.is_virtual;
    line->is_xg = goods.is_xg;
    line->xg_begindate = goods.xg_begindate;
    line->xg_enddate = goods.xg_enddate;
    line->zbegin_date = goods.zbegin_date;
    line->zend_date = goods.zend_date;
    line->product_postage = 0;
    return line;
}
