/*
 * Reads what a goods, or one product of it, sells for and under which conditions, then decides
 * whether a purchase may go ahead. productTerms loads a single joined row, and the functions
 * taking "terms" work on that row, so it must be fetched first and must not be empty. Where
 * product and goods both hold a value, termsValue picks the side. The two refusal checks return a
 * ready failure reply, or nothing when the purchase may proceed. The installment functions stand
 * apart and need only an amount in fen.
 */
#include "sandbox/handlers/ProductTerms.h"

#include "sandbox/Context.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

namespace Sandbox::Handlers {

// The list expects the aliases g for goods, p for goods_products and d for goods_details, so a
// query that uses it must join all three under those names. Columns found in both goods and
// products are renamed on one side to keep them apart. product_row is NULL when no product was
// joined, which the functions below test. The vendor is the product's, else the goods', else 0.
QString productTermsColumns()
{
    return QStringLiteral(
        "g.good_name, g.img_url, g.sell_price AS goods_sell_price, g.market_price AS goods_market_price,"
        " g.store_nums AS goods_store_nums, g.zis_special_price, g.zbegin_date, g.zend_date, g.is_xg,"
        " g.xg_begindate, g.xg_enddate, g.is_virtual, g.is_addcart, g.good_type, g.zmoney, g.zmoney_integral,"
        " g.zintegral, g.zintegral_money,"
        " p.id AS product_row, p.products_no, p.spec_array, p.cost_price, p.sell_price, p.market_price,"
        " p.store_nums, p.xgnum, p.virtual_amount, p.postage_amount, p.free_amount, p.rate_amount,"
        " p.zmoney AS product_zmoney, p.zmoney_integral AS product_zmoney_integral,"
        " p.zintegral AS product_zintegral, p.zintegral_money AS product_zintegral_money,"
        " COALESCE(p.vendor_id, d.vendor_id, 0) AS line_vendor");
}

QVariantMap productTerms(Store &store, qint64 goodsId, qint64 productId)
{
    // The product id is bound twice, first as a result column and then in the join, with the goods
    // id last. The join also requires the product to belong to this goods.
    const QVariantMap row = store.one(
        QStringLiteral("SELECT g.good_id AS goods_id, ? AS products_id, ") + productTermsColumns()
            + QStringLiteral(" FROM goods g LEFT JOIN goods_products p ON p.id = ? AND p.goods_id = g.good_id"
                             " LEFT JOIN goods_details d ON d.good_id = g.good_id WHERE g.good_id = ?"),
        { productId, productId, goodsId });
    // Product 0 means the goods itself, so a missing product row is fine then. Any other id
    // without a row in this goods gives an empty map, instead of quietly selling at the goods'
    // terms.
    if (row.isEmpty() || (productId != 0 && row.value(QStringLiteral("product_row")).isNull()))
        return {};
    return row;
}

// The choice depends on whether a product was joined, not on the single value: a product's NULL
// stays NULL and is not replaced by the goods' value.
QVariant termsValue(const QVariantMap &terms, const QString &productKey, const QString &goodsKey)
{
    return terms.value(QStringLiteral("product_row")).isNull() ? terms.value(goodsKey) : terms.value(productKey);
}

qint64 termsStock(const QVariantMap &terms)
{
    return termsValue(terms, QStringLiteral("store_nums"), QStringLiteral("goods_store_nums")).toLongLong();
}

// The two sides use different columns: cost_price for a product, sell_price for a goods without
// one.
qint64 termsPriceFen(const QVariantMap &terms)
{
    return termsValue(terms, QStringLiteral("cost_price"), QStringLiteral("goods_sell_price")).toLongLong();
}

qint64 termsVendor(const QVariantMap &terms)
{
    return terms.value(QStringLiteral("line_vendor")).toLongLong();
}

// Gives the pieces allowed per buyer, or nothing when no limit applies at this moment. The number
// comes from the product row, so terms without a product read it as 0 and have no limit.
std::optional<qint64> termsLimitNow(Context &c, const QVariantMap &terms)
{
    const qint64 limit = terms.value(QStringLiteral("xgnum")).toLongLong();
    if (terms.value(QStringLiteral("is_xg")).toLongLong() != 1 || limit <= 0)
        return std::nullopt;
    const QDateTime now = c.now();
    const auto begin = beijingMoment(terms.value(QStringLiteral("xg_begindate")));
    const auto end = beijingMoment(terms.value(QStringLiteral("xg_enddate")));
    // Both ends of the period belong to it, and a missing date leaves that side open.
    if ((begin && now < *begin) || (end && now > *end))
        return std::nullopt;
    return limit;
}

// Counts by goods and not by product, so pieces of one variant use up the allowance of another.
qint64 termsBoughtPieces(Store &store, qint64 seller, const QVariantMap &terms)
{
    return store
        .value(QStringLiteral("SELECT COALESCE(SUM(nums), 0) FROM bought_pieces WHERE user_id = ? AND goods_id = ?"),
               { seller, QString::number(terms.value(QStringLiteral("goods_id")).toLongLong()) })
        .toLongLong();
}

// The checks run from quantity to stock to limit, and the first that fails decides the reply. The
// stock message shows 0 rather than a negative number.
std::optional<Reply> termsQuantityRefused(Context &c, qint64 seller, const QVariantMap &terms, qint64 quantity)
{
    if (quantity < 1)
        return Reply::fail(QStringLiteral("4001"), QStringLiteral("购买数量不能小于1"));
    const qint64 stock = termsStock(terms);
    if (quantity > stock)
        return Reply::fail(QStringLiteral("4002"), QStringLiteral("库存不足，最多可购买%1件").arg(qMax<qint64>(stock, 0)));
    if (const auto limit = termsLimitNow(c, terms)) {
        const qint64 bought = termsBoughtPieces(c.store(), seller, terms);
        // With a limit of 5 and 3 pieces bought, 2 more pass and 3 more are refused with 4003.
        if (bought + quantity > *limit)
            return Reply::fail(QStringLiteral("4003"),
                               QStringLiteral("超出限购数量，每人限购%1件，您已购买%2件").arg(*limit).arg(bought));
    }
    return std::nullopt;
}

// Only kinds 1 and 2 are bound to a period. Outside it, before the start as well as after the end,
// the answer is 4005; a missing date leaves that side open.
std::optional<Reply> termsActivityRefused(Context &c, const QVariantMap &terms)
{
    const qint64 kind = terms.value(QStringLiteral("zis_special_price")).toLongLong();
    if (kind != 1 && kind != 2)
        return std::nullopt;
    const QDateTime now = c.now();
    const auto begin = beijingMoment(terms.value(QStringLiteral("zbegin_date")));
    const auto end = beijingMoment(terms.value(QStringLiteral("zend_date")));
    if ((begin && now < *begin) || (end && now > *end))
        return Reply::fail(QStringLiteral("4005"), QStringLiteral("%1的活动已结束，请重新下单")
                                                       .arg(textOf(terms.value(QStringLiteral("good_name")))));
    return std::nullopt;
}

QList<InstallmentPlan> installmentPlans(qint64 fen)
{
    // Installments start at 600 yuan: 59999 fen gives no plans, 60000 gives all three.
    if (fen < 60000)
        return {};
    return { { 3, 1, 0 }, { 6, 2, 30 }, { 12, 3, 60 } };
}

qint64 installmentCharge(const InstallmentPlan &plan, qint64 fen)
{
    // Adding 500 before the division rounds to the nearest fen, halves upwards. At 30 permille,
    // 60050 fen comes to 1801.5 and is charged as 1802, while 60010 comes to 1800.3 and is charged
    // as 1800.
    return (fen * plan.permille + 500) / 1000;
}

} // namespace Sandbox::Handlers
