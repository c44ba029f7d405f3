/*
 * Turns the loaded goods and the user's choice into plain values that the panel then shows. The
 * reply's "show" value is split into spec groups and a price map; chosen positions become a key
 * into that map, while chosen titles pick the product. The product then decides the button's
 * state, the limit line and the quantity check. The functions keep no state, and those that depend
 * on time take it as an argument. Malformed input mostly ends as an empty list, zero or no value.
 */
#include "GoodsDetail/BuyViewRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"

#include <limits>

namespace BuyViewRules {

namespace {

// A whole number of a reply value: numbers as they are (truncated), texts by their leading
// digits.
int buyRulesInt(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return wholeNumber(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    // The bounds keep the cast inside the range of int; anything outside them, or no number at
    // all, becomes 0. 12.9 becomes 12.
    return ok && d > -2e9 && d < 2e9 ? int(d) : 0;
}

QDateTime buyRulesDate(const QString &text)
{
    return ShareMethod::ConvertToDate(text.trimmed());
}

} // namespace

ProductorPropertyShowList properties(const QVariant &show, const ProductInfoList &products)
{
    ProductorPropertyShowList groups;
    if (products.isEmpty() || ShareMethod::isEmpty(show) || show.typeId() != QMetaType::QVariantMap)
        return groups;
    const QVariant spec = show.toMap().value(QStringLiteral("spec"));
    if (spec.typeId() != QMetaType::QVariantList)
        return groups;
    for (const QVariant &element : spec.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue; // not a group: left out
        const QVariantMap map = element.toMap();
        auto group = std::make_shared<ProductorPropertyShow>();
        group->speInfoId = buyRulesInt(map.value(QStringLiteral("id")));
        group->name = map.value(QStringLiteral("name")).toString();
        // Every value is appended, even one that converts to an empty text, so positions stay
        // those of the reply. A "value" that is no list leaves a group without values.
        for (const QVariant &value : map.value(QStringLiteral("value")).toList())
            group->value.append(value.toString());
        groups.append(std::move(group));
    }
    return groups;
}

QVariantMap priceDic(const QVariant &show)
{
    if (show.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant price = show.toMap().value(QStringLiteral("price"));
    return price.typeId() == QMetaType::QVariantMap ? price.toMap() : QVariantMap();
}

QString selectionKey(const QList<int> &chosenPositions)
{
    QString key;
    for (int position : chosenPositions) {
        // Positions 0, 2, 1 give "132"; 0, -1, 1 give "12", which is too short for three groups
        // and so fails isAllSelected.
        if (position >= 0)
            key += QString::number(position + 1);
    }
    return key;
}

bool isAllSelected(const QString &key, int groupCount)
{
    // Goods without groups have an empty key and count as fully chosen.
    return key.size() == groupCount;
}

std::optional<Money> priceOf(const QVariantMap &priceDic, const QString &key)
{
    const auto it = priceDic.constFind(key);
    // A missing key is reported as no price, so that callers can tell it from a price of zero.
    if (it == priceDic.constEnd())
        return std::nullopt;
    return Money::fromVariant(*it);
}

std::shared_ptr<ProductInfo> matchProduct(const ProductInfoList &products,
                                          const QHash<int, QString> &chosen)
{
    // The order of the list decides when several products fit. With group 3 chosen as "红", a
    // product whose entry for 3 is "蓝" is rejected, while one without an entry for group 3 stays
    // in. With nothing chosen, the first product that is not null is returned.
    for (const auto &product : products) {
        if (!product)
            continue;
        bool rejected = false;
        for (const auto &entry : product->spec_array) {
            const auto it = chosen.constFind(entry->speInfoId);
            if (it != chosen.constEnd() && *it != entry->value) {
                rejected = true;
                break;
            }
        }
        if (!rejected)
            return product;
    }
    return nullptr;
}

int wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        i = 1;
    qint64 value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the limit to ASCII. Reading stops at the first other character: " 12台" gives
    // 12, "-5" gives -5 and "abc" gives 0.
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        value = value * 10 + (t.at(i).unicode() - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // too large a number ends at the limit of int on its side.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

QString unitPriceText(Money price)
{
    return QStringLiteral("单价：¥%1").arg(price.toString());
}

QString totalText(Money price, int count)
{
    return QStringLiteral("¥%1").arg((price * count).toString());
}

bool showsGold(const QVariant &goldPrice)
{
    if (ShareMethod::isEmpty(goldPrice))
        return false;
    const auto money = Money::fromVariant(goldPrice);
    // An amount with no whole yuan counts as no return, and so does a value that cannot be read as
    // money.
    return money && money->wholeYuan() != 0;
}

QString goldBackText(const QVariant &goldPrice)
{
    if (!showsGold(goldPrice))
        return QString();
    // Shows the value as it was received, not the parsed amount.
    return QStringLiteral("返%1元").arg(goldPrice.toString());
}

QString modeTitle(int type)
{
    if (type == 1)
        return QStringLiteral("确定加入购物车");
    if (type == 0)
        return QStringLiteral("确定");
    return QString();
}

ButtonState pricedState(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product,
                        int type, const QDateTime &now)
{
    // Stock gives the starting state, and the activity dates may then override it. Goods that are
    // neither special-price nor promotional keep the stock state.
    ButtonState state = SpecSheetState::stockState(product, modeTitle(type));
    const bool special = goods.ISSpecialPrice();
    if (special || goods.isCX()) {
        const QString kind = special ? QStringLiteral("特价") : QStringLiteral("促销");
        if (ShareMethod::compareDateTime(now, buyRulesDate(goods.zend_date)) == 1) {
            state.enabled = false;
            state.title = kind + QStringLiteral("活动已结束");
        }
        // Checked after the end date, so "not yet begun" wins if both hold. With a start at 10:00
        // and now at 09:59 the button is disabled and the notice names the start; at 10:00 exactly
        // it is not.
        if (ShareMethod::compareDateTime(buyRulesDate(goods.zbegin_date), now) == 1) {
            state.enabled = false;
            state.title = kind + QStringLiteral("活动即将开始");
            state.notice = QStringLiteral("本商品将于%1开始售卖").arg(goods.zbegin_date);
        }
    }
    return state;
}

bool insideLimitWindow(const PMInfo &goods, const QDateTime &now)
{
    // Both end days belong to the window, since only "before the first day" and "after the last
    // day" are ruled out.
    return ShareMethod::compareOneDay(now, buyRulesDate(goods.xg_begindate)) != -1
        && ShareMethod::compareOneDay(now, buyRulesDate(goods.xg_enddate)) != 1;
}

std::optional<QString> limitLine(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product,
                                 const QDateTime &now)
{
    // Tested before the window: goods without stock hide the line even outside the limit days,
    // where it would otherwise stay as it was.
    if (!goods.isXG() || !product || wholeNumber(product->store_nums) < 1)
        return QString();
    if (!insideLimitWindow(goods, now))
        return std::nullopt;
    return QStringLiteral("限购%1台").arg(product->xgnum);
}

int stepped(int count, bool plus)
{
    return SpecSheetState::stepped(count, plus);
}

QString edited(const QString &current, int location, int length, const QString &replacement)
{
    // Position and length are clamped to the text. For "12" with location 5 and length 3, from is
    // 2 and cut is 0, so the replacement is appended.
    const int from = qBound(0, location, int(current.size()));
    const int cut = qBound(0, length, int(current.size()) - from);
    QString text = current;
    text.replace(from, cut, replacement);
    return text;
}

Typing typing(const QString &current, int location, int length, const QString &replacement)
{
    // Measures the resulting text, so replacing a selection in a full field is possible. It comes
    // before the digit check: pasting "12ab" into an empty field is refused without an alert, "1a"
    // with one. A deletion has an empty replacement and is accepted.
    if (edited(current, location, length, replacement).size() > 3)
        return Typing::Refuse;
    if (location == 0 && replacement.startsWith(u'0'))
        return Typing::Refuse;
    for (QChar c : replacement) {
        if (!(c >= u'0' && c <= u'9') && c != u'\n')
            return Typing::Alert;
    }
    return Typing::Accept;
}

QuantityCheck checkQuantity(const QString &fieldText, const QStringList &history, int count,
                            const std::shared_ptr<ProductInfo> &product, bool limited)
{
    return SpecSheetState::checkQuantity(fieldText, history, count, product, { limited, false, std::nullopt });
}

bool pocketMoneyEnough(Money price, int count, const QVariant &balance)
{
    const auto have = Money::fromVariant(balance);
    // A balance that is no amount never passes. A price of 50 with a count of 3 needs 150, so
    // 149.99 is refused.
    return have && price * count <= *have;
}

int vendorId(const QString &versionString)
{
    // An empty text, as when no sales channel was chosen, gives 2.
    return versionString == u"平台自营" ? 1 : 2;
}

QString ticketImage(const QString &editionName)
{
    if (editionName == u"Lunebra")
        return QStringLiteral("Lp_bg");
    if (editionName == u"Tovima" || editionName == u"Q7R2" || editionName == u"Velhar")
        return QStringLiteral("tkt");
    return QString();
}

} // namespace BuyViewRules
