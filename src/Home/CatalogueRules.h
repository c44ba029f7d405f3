#pragma once

#include "Common/Models/PMInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The catalogue page's rules without a widget: its per-screen sizes, the requests it sends, the
// sort texts, the edit-mode look, the one-key put on shelf and the novice step's goods. The ad
// carousel pages and opens as the points mall's (ScoreMallCarousel, ScoreMallRules).
namespace CatalogueRules {

// The page's height and what the goods list leaves free at the bottom, by screen height; 0 and
// 0 for a screen of no known size.
struct ScreenValues
{
    double viewHeight = 0;
    double listInset = 0;
};
ScreenValues screenValues(double screenHeight);

// The top bar's scan button: not for a merchant whose certification has not passed.
bool scanShown(const QVariant &sellerType, const QVariant &isPass);

// The category bar's titles from the reply's "Data": the "name" of each object, in order.
QStringList categoryNames(const QVariant &data);
// The "parentid" of the category at an index: 0 for the first (all goods) and for an entry
// without a whole-number "id"; nothing for an index outside the list.
std::optional<int> categoryId(const QVariantList &categories, int index);

// "综合排序" … "利润从低到高" for codes 0 to 6; empty for any other code.
QString sortText(int code);
QStringList sortTexts();
// The drop-down list's height for its rows.
double dropDownHeight(int rows);

// One page of the chosen category in a sort order ("sort" as decimal text for a reload, as a
// number for a sort choice).
QVariantMap listParams(const QVariant &sellerId, int sort, bool sortAsNumber, int parentId, int page, int rows);
// One page under filter conditions by id.
QVariantMap conditionParams(const QVariant &sellerId, const QVariantList &conditionIds, int page, int rows);
// One page under the search page's conditions: `base` with every condition added over it.
QVariantMap paramsWith(const QVariantMap &base, const QVariantMap &conditions);

// Which controls show in edit mode and out of it.
struct Look
{
    bool scan = true, message = true, searchBar = true, segment = true;
    bool selectAll = false, goTop = false, cancel = false;
};
Look look(bool editing);

// The profit rule as sent: "2" for a percentage, "1" for an amount.
QString profitType(bool percent);

// The one-key put on shelf: all goods of the category (select all) or the marked goods in
// marking order; nothing when neither (the page says "请选择商品").
std::optional<QVariantMap> oneKeyParams(const QVariant &sellerId, bool selectAll, bool withRule,
                                        const QString &profitType, const QString &profitValue,
                                        int parentId, const QList<int> &goodIds);

// The goods the novice step opens: the first in list order not on the shelf yet.
std::optional<int> firstNotOnShelf(const PMInfoList &goods);

} // namespace CatalogueRules
