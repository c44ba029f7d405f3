/*
 * Turns the page's search state into the request's parameter map. params() writes the fixed
 * entries, chooses brand id or keyword by mode, and takes the policy part from screenIds().
 */
#include "Search/GoodsListQuery.h"

namespace {

bool goodsListQueryHas(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

QString GoodsListQuery::screenIds(const GoodsDetailSellPolicyModelList &policies)
{
    QString out;
    for (const auto &policy : policies) {
        // A null policy, or an id that is invalid, null or empty text, adds nothing, so no lone
        // comma gets into the result.
        if (!policy || !goodsListQueryHas(policy->Id))
            continue;
        const QString id = policy->Id.toString();
        if (id.isEmpty())
            continue;
        out += id + QLatin1Char(',');
    }
    return out;
}

QVariantMap GoodsListQuery::params() const
{
    QVariantMap p;
    p.insert(QStringLiteral("goodAction"), QStringLiteral("get_goods_list_all"));
    p.insert(QStringLiteral("offset"), OffSet);
    p.insert(QStringLiteral("rows"), QStringLiteral("10"));
    if (goodsListQueryHas(sellerId))
        p.insert(QStringLiteral("seller_id"), sellerId);
    p.insert(QStringLiteral("sort"), Sort);
    // Brand mode without a usable id sends neither brand_id nor keyword, even when KeyWord holds
    // text.
    if (IsBrand) {
        if (goodsListQueryHas(Brand_id))
            p.insert(QStringLiteral("brand_id"), Brand_id);
    } else {
        p.insert(QStringLiteral("keyword"), KeyWord);
    }
    const QString screen = screenIds(filter.SellPolicyArr);
    if (!screen.isEmpty())
        p.insert(QStringLiteral("screen_id"), screen);
    if (!filter.Max_Price.isEmpty())
        p.insert(QStringLiteral("max_price"), filter.Max_Price);
    if (!filter.Min_Price.isEmpty())
        p.insert(QStringLiteral("min_price"), filter.Min_Price);
    return p;
}
