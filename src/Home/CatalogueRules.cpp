/*
 * Turns screen heights, reply data and page state into sizes, titles, ids, request parameters and
 * control visibility, with no state kept between calls. Reply fields may arrive as numbers or as
 * text, so scanShown and categoryId both read them through wholeNumber. The parameter builders
 * only fill maps; sending them is left to the caller. An empty optional means that there is no
 * usable answer, such as an index outside the list or no goods to send.
 */
#include "Home/CatalogueRules.h"

#include <cmath>

namespace CatalogueRules {

namespace {

// A whole number from a number or a text of digits; nothing for "abc", 1.5 or a list.
std::optional<int> wholeNumber(const QVariant &value)
{
    bool ok = false;
    // Text is handled first because a QString also converts to double, which would let "12.0"
    // through. Here " 12 " gives 12, while "12.0" and "1.5" give nothing.
    if (value.typeId() == QMetaType::QString) {
        const int n = value.toString().trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    // A bool would convert to 0 or 1, so it is turned away by type; true does not count as 1.
    if (!value.canConvert<double>() || value.typeId() == QMetaType::QVariantList
        || value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::Bool || !value.isValid())
        return std::nullopt;
    const double d = value.toDouble(&ok);
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. NaN also stops here, because it is unequal even to itself.
    if (!ok || d != std::floor(d) || std::abs(d) > 2147483647.0)
        return std::nullopt;
    return int(d);
}

} // namespace

ScreenValues screenValues(double screenHeight)
{
    if (screenHeight == 568)
        return { 500, 68 };
    if (screenHeight == 667)
        return { 575, 67 };
    if (screenHeight == 480)
        return { 420, 60 };
    if (screenHeight == 736)
        return { 670, 66 };
    return {};
}

bool scanShown(const QVariant &sellerType, const QVariant &isPass)
{
    // An empty optional equals no number, so a missing or unreadable field leaves the button
    // shown. It is hidden for 1 and 0, whether they come as numbers or as text.
    return !(wholeNumber(sellerType) == 1 && wholeNumber(isPass) == 0);
}

QStringList categoryNames(const QVariant &data)
{
    QStringList names;
    // Data that is not a list gives an empty list and so no titles. An object without a "name"
    // still adds an empty title.
    for (const QVariant &entry : data.toList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            names << entry.toMap().value(QStringLiteral("name")).toString();
    }
    return names;
}

std::optional<int> categoryId(const QVariantList &categories, int index)
{
    if (index < 0 || index >= categories.size())
        return std::nullopt;
    // The first place is answered before its entry is read, so whatever "id" it carries has no
    // effect.
    if (index == 0)
        return 0;
    return wholeNumber(categories.at(index).toMap().value(QStringLiteral("id"))).value_or(0);
}

QStringList sortTexts()
{
    return { QStringLiteral("综合排序"),     QStringLiteral("销量从高到低"), QStringLiteral("销量从低到高"),
             QStringLiteral("价格从高到低"), QStringLiteral("价格从低到高"), QStringLiteral("利润从高到低"),
             QStringLiteral("利润从低到高") };
}

QString sortText(int code)
{
    // value() returns an empty string for a code outside the list, negative ones included, where
    // at() would assert.
    return sortTexts().value(code);
}

double dropDownHeight(int rows)
{
    // Three rows give 120.5.
    return rows * 40 + 0.5;
}

QVariantMap listParams(const QVariant &sellerId, int sort, bool sortAsNumber, int parentId, int page, int rows)
{
    // The page number goes out under "offset" just as passed; it is not multiplied by the rows.
    return { { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("goodAction"), QStringLiteral("get_classgoods") },
             { QStringLiteral("sort"), sortAsNumber ? QVariant(sort) : QVariant(QString::number(sort)) },
             { QStringLiteral("parentid"), QString::number(parentId) },
             { QStringLiteral("offset"), page },
             { QStringLiteral("rows"), rows } };
}

QVariantMap conditionParams(const QVariant &sellerId, const QVariantList &conditionIds, int page, int rows)
{
    return { { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("goodAction"), QStringLiteral("get_classgoods") },
             { QStringLiteral("comid"), conditionIds },
             { QStringLiteral("offset"), page },
             { QStringLiteral("rows"), rows } };
}

QVariantMap paramsWith(const QVariantMap &base, const QVariantMap &conditions)
{
    QVariantMap out = base;
    // insert replaces the value of a key that is already there, so a condition wins over the base.
    // The caller's base map stays unchanged.
    for (auto it = conditions.begin(); it != conditions.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

Look look(bool editing)
{
    if (!editing)
        return {};
    Look l;
    l.scan = l.message = l.searchBar = l.segment = false;
    l.selectAll = l.goTop = l.cancel = true;
    return l;
}

QString profitType(bool percent)
{
    return percent ? QStringLiteral("2") : QStringLiteral("1");
}

std::optional<QVariantMap> oneKeyParams(const QVariant &sellerId, bool selectAll, bool withRule,
                                        const QString &profitType, const QString &profitValue,
                                        int parentId, const QList<int> &goodIds)
{
    QVariantMap params { { QStringLiteral("goodAction"), QStringLiteral("one_key") },
                         { QStringLiteral("state"), QStringLiteral("0") },
                         { QStringLiteral("seller_id"), sellerId } };
    // Select all takes precedence: goodIds is then ignored, even when it is not empty. An empty
    // list ends the request only when select all is off.
    if (selectAll) {
        // All goods of the chosen category, with a rule or without.
        params.insert(QStringLiteral("parentid"), parentId);
    } else {
        if (goodIds.isEmpty())
            return std::nullopt;
        QVariantList goods;
        for (int id : goodIds)
            goods << id;
        params.insert(QStringLiteral("goods"), goods);
    }
    // Without a rule both profit arguments are ignored and their keys are left out of the request.
    if (withRule) {
        params.insert(QStringLiteral("profit_type"), profitType);
        params.insert(QStringLiteral("profit_value"), profitValue);
    }
    return params;
}

std::optional<int> firstNotOnShelf(const PMInfoList &goods)
{
    for (int i = 0; i < goods.size(); ++i) {
        // Null entries are passed over but still counted, so the result is a place in the list as
        // given.
        if (goods.at(i) && !goods.at(i)->onseller.toBool())
            return i;
    }
    return std::nullopt;
}

} // namespace CatalogueRules
