// Coupons: the seller's coupon lists, the coupons an order can and cannot use, the coupon counts,
// coupon-code redemption and the claim of a goods page's coupon.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace Sandbox::Handlers {

namespace {

// Rows of one list page.
constexpr int couponPageSize = 10;

// A coupon usable now: not used and its last day not passed.
const char *const couponLiveClause = "is_use = 0 AND (end_date IS NULL OR end_date = '' OR end_date >= ?)";
const char *const couponExpiredClause = "is_use = 0 AND end_date IS NOT NULL AND end_date <> '' AND end_date < ?";


QJsonObject couponJson(const QVariantMap &row, const QString &now)
{
    const QString end = textOf(row.value(QStringLiteral("end_date")));
    const bool overdue = !end.isEmpty() && end < now;
    return QJsonObject {
        { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
        { QStringLiteral("seller_id"), numberJson(row.value(QStringLiteral("seller_id"))) },
        { QStringLiteral("user_id"), numberJson(row.value(QStringLiteral("user_id"))) },
        { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
        { QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong()) },
        { QStringLiteral("meet_amount"), yuanJson(row.value(QStringLiteral("meet_amount")).toLongLong()) },
        { QStringLiteral("promo_code"), textOf(row.value(QStringLiteral("promo_code"))) },
        { QStringLiteral("begin_date"), serverDateText(row.value(QStringLiteral("begin_date"))) },
        { QStringLiteral("end_date"), serverDateText(row.value(QStringLiteral("end_date"))) },
        { QStringLiteral("create_date"), serverDateText(row.value(QStringLiteral("create_date"))) },
        { QStringLiteral("use_date"), serverDateText(row.value(QStringLiteral("use_date"))) },
        { QStringLiteral("is_use"), numberJson(row.value(QStringLiteral("is_use"))) },
        { QStringLiteral("overdue"), overdue ? 1 : 0 },
        { QStringLiteral("seller_scope"), textOf(row.value(QStringLiteral("seller_scope"))) },
        { QStringLiteral("goods_scope"), textOf(row.value(QStringLiteral("goods_scope"))) },
    };
}

// The product ids of a request's "product_list" (numbers or texts of digits).
QSet<qint64> couponProductList(const Context &c)
{
    QSet<qint64> ids;
    const QJsonValue list = c.params().value(QStringLiteral("product_list"));
    for (const QJsonValue &item : list.toArray()) {
        if (const auto id = integerValue(item))
            ids.insert(*id);
    }
    return ids;
}

// The order amount of a request ("amount", a number or text) in fen; nothing when it is no amount.
// A number is read from its shortest decimal text; the client sends it in single precision, so
// digits past the fen are rounded half up on that text, never through binary arithmetic.
std::optional<qint64> couponOrderFen(const Context &c)
{
    const QJsonValue value = c.params().value(QStringLiteral("amount"));
    if (value.isString())
        return fenFromYuanText(value.toString());
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    const QString text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.size() - point - 1 <= 2)
        return fenFromYuanText(text);
    const auto cut = fenFromYuanText(text.left(point + 3));
    if (!cut)
        return std::nullopt;
    const bool up = text.at(point + 3) >= QLatin1Char('5');
    return *cut + (up ? (*cut < 0 ? -1 : 1) : 0);
}

// Whether a coupon applies to an order of that amount and those products.
bool couponFits(const QVariantMap &row, qint64 orderFen, const QSet<qint64> &products)
{
    if (row.value(QStringLiteral("meet_amount")).toLongLong() > orderFen)
        return false;
    const QString scope = textOf(row.value(QStringLiteral("products"))).trimmed();
    if (scope.isEmpty())
        return true;
    for (const QJsonValue &item : QJsonDocument::fromJson(scope.toUtf8()).array()) {
        if (const auto id = integerValue(item); id && products.contains(*id))
            return true;
    }
    return false;
}

// The live coupons of a seller split by whether the order can use them, newest first.
QList<QVariantMap> couponsForOrder(Context &c, qint64 seller, bool usable)
{
    const auto orderFen = couponOrderFen(c);
    const QSet<qint64> products = couponProductList(c);
    QList<QVariantMap> out;
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT * FROM coupons WHERE user_id = ? AND ") + QLatin1String(couponLiveClause)
                 + QStringLiteral(" ORDER BY Id DESC"),
             { seller, c.beijingText() })) {
        if ((orderFen && couponFits(row, *orderFen, products)) == usable)
            out.append(row);
    }
    return out;
}

// "get_coupons": one page of the seller's coupons of a state ("is_use" 0 usable, 2 expired,
// 1 used), newest first, after the row "cid" (0 for the first page). No coupon: "Data" null.
Reply couponList(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("user_id")).value_or(c.sellerId());
    const qint64 cursor = c.integer(QStringLiteral("cid")).value_or(0);
    const qint64 state = c.integer(QStringLiteral("is_use")).value_or(0);
    QString where;
    if (state == 1)
        where = QStringLiteral("is_use = 1");
    else if (state == 2)
        where = QLatin1String(couponExpiredClause);
    else
        where = QLatin1String(couponLiveClause);
    QVariantList args { seller };
    if (state != 1)
        args << c.beijingText();
    args << cursor << cursor << couponPageSize;
    QJsonArray rows;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM coupons WHERE user_id = ? AND ") + where
                                                    + QStringLiteral(" AND (? = 0 OR Id < ?) ORDER BY Id DESC LIMIT ?"),
                                                args))
        rows.append(couponJson(row, c.beijingText()));
    if (rows.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null), QStringLiteral("暂无优惠券"));
    return Reply::ok(rows);
}

// "get_order_coupons": with "usable", one page of the coupons the order can (0) or cannot (1)
// use after the row "offset_id"; without it, the number of coupons usable for "amount".
Reply orderCoupons(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("user_id")).value_or(c.sellerId());
    if (!c.has(QStringLiteral("usable")))
        return Reply::ok(qint64(couponsForOrder(c, seller, true).size()));
    const bool usable = c.integer(QStringLiteral("usable")).value_or(0) == 0;
    const qint64 cursor = c.integer(QStringLiteral("offset_id")).value_or(0);
    QJsonArray rows;
    for (const QVariantMap &row : couponsForOrder(c, seller, usable)) {
        if (cursor > 0 && row.value(QStringLiteral("Id")).toLongLong() >= cursor)
            continue;
        rows.append(couponJson(row, c.beijingText()));
        if (rows.size() == couponPageSize)
            break;
    }
    if (rows.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null), QStringLiteral("暂无优惠券"));
    return Reply::ok(rows);
}

// "get_order_account": what the order confirmation may deduct: the counts of the coupons the
// order can and cannot use, the balance and pocket money, the unused gold tickets and the shops of
// the order's products that need an invoice title ("vendor_id", ids joined by ",").
Reply orderAccount(Context &c)
{
    // The caller's own money only, whatever seller the request names; pocket money not yet
    // exchanged cannot be deducted.
    const qint64 seller = c.sellerId();
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT balance_amount, can_virtual_amount AS virtual_amount"
                                                            " FROM wallets WHERE seller_id = ?"), { seller });
    const qint64 goldCount = c.store().value(QStringLiteral("SELECT COUNT(*) FROM gold_tickets WHERE owner = ? AND used = 0"),
                                             { seller }).toLongLong();
    QStringList vendors;
    for (const qint64 product : couponProductList(c)) {
        const QVariant vendor = c.store().value(
            QStringLiteral("SELECT i.vendor_id FROM goods_products p JOIN invoice_vendors i ON i.vendor_id = p.vendor_id"
                           " WHERE p.id = ?"), { product });
        if (vendor.isValid() && !vendors.contains(vendor.toString()))
            vendors.append(vendor.toString());
    }
    std::sort(vendors.begin(), vendors.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return Reply::ok(QJsonObject {
        { QStringLiteral("coupons_count"), qint64(couponsForOrder(c, seller, true).size()) },
        { QStringLiteral("coupons_no_count"), qint64(couponsForOrder(c, seller, false).size()) },
        { QStringLiteral("new_balance"), yuanJson(wallet.value(QStringLiteral("balance_amount")).toLongLong()) },
        { QStringLiteral("virtual_amount"), yuanJson(wallet.value(QStringLiteral("virtual_amount")).toLongLong()) },
        { QStringLiteral("gold_count"), goldCount },
        { QStringLiteral("vendor_id"), vendors.join(QLatin1Char(',')) } });
}

Reply couponsRemark(Context &c)
{
    return Reply::ok(textOf(c.store().value(QStringLiteral("SELECT remark FROM coupon_remarks ORDER BY id LIMIT 1"))));
}

Reply redemptionFailure(int result, const QString &message)
{
    return Reply::fail(QStringLiteral("1001"), message, result);
}

void giveCoupon(Context &c, qint64 seller, const QVariantMap &source, const QString &code, const QString &products)
{
    c.store().insert(QStringLiteral("INSERT INTO coupons (Id, user_id, seller_id, type, amount, meet_amount, promo_code,"
                                    " begin_date, end_date, create_date, is_use, seller_scope, goods_scope, products)"
                                    " VALUES ((SELECT MAX(180100, COALESCE(MAX(Id), 0) + 1) FROM coupons),"
                                    " ?, 0, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                     { seller, source.value(QStringLiteral("amount")), source.value(QStringLiteral("meet_amount")), code,
                       source.value(QStringLiteral("begin_date")), source.value(QStringLiteral("end_date")),
                       c.beijingText(), textOf(source.value(QStringLiteral("seller_scope"))),
                       textOf(source.value(QStringLiteral("goods_scope"))), products });
}

// A goods page's coupon, claimed by its promo code: the claim marks it claimed in the goods
// record and gives the seller the coupon for that goods' products.
Reply claimGoodsCoupon(Context &c, qint64 seller, const QVariantMap &coupon)
{
    const qint64 couponId = coupon.value(QStringLiteral("Id")).toLongLong();
    if (c.store().value(QStringLiteral("SELECT COUNT(*) FROM goods_coupon_claims WHERE seller_id = ? AND coupon_id = ?"),
                        { seller, couponId }).toLongLong() > 0)
        return redemptionFailure(-3, QStringLiteral("您已领取过该优惠券"));
    const QString end = textOf(coupon.value(QStringLiteral("end_date")));
    if (!end.isEmpty() && end < c.beijingText())
        return redemptionFailure(-2, QStringLiteral("优惠券已过期"));
    QJsonArray products;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT id FROM goods_products WHERE goods_id = ? ORDER BY id"),
                                                { coupon.value(QStringLiteral("good_id")) }))
        products.append(row.value(QStringLiteral("id")).toLongLong());
    QVariantMap source = coupon;
    source.insert(QStringLiteral("goods_scope"), coupon.value(QStringLiteral("content")));
    c.store().transaction();
    c.store().insert(QStringLiteral("INSERT INTO goods_coupon_claims (seller_id, coupon_id) VALUES (?, ?)"), { seller, couponId });
    giveCoupon(c, seller, source, textOf(coupon.value(QStringLiteral("promo_code"))),
               products.isEmpty() ? QString() : QString::fromUtf8(jsonText(products)));
    c.store().commit();
    return Reply::ok(1, QStringLiteral("领取成功"));
}

// "setcouponsuser": redeems a coupon code (or claims a goods page's coupon by its promo code).
// "Data" 1 added ("Code" "0000"); 0 unknown, -1 used up, -2 expired, -3 already redeemed.
Reply redeemCoupon(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    const QString code = c.text(QStringLiteral("coupons_code")).trimmed();
    if (code.isEmpty())
        return redemptionFailure(0, QStringLiteral("优惠码不存在"));
    const QVariantMap goodsCoupon = c.store().one(
        QStringLiteral("SELECT * FROM goods_coupons WHERE promo_code = ? ORDER BY rowid LIMIT 1"), { code });
    if (!goodsCoupon.isEmpty())
        return claimGoodsCoupon(c, seller, goodsCoupon);
    const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM coupon_codes WHERE code = ?"), { code });
    if (row.isEmpty())
        return redemptionFailure(0, QStringLiteral("优惠码不存在"));
    if (c.store().value(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE user_id = ? AND promo_code = ?"), { seller, code })
            .toLongLong() > 0)
        return redemptionFailure(-3, QStringLiteral("您已兑换过该优惠码"));
    const QVariant usesLeft = row.value(QStringLiteral("uses_left"));
    if (!usesLeft.isNull() && usesLeft.toLongLong() <= 0)
        return redemptionFailure(-1, QStringLiteral("优惠码已被使用"));
    const QString end = textOf(row.value(QStringLiteral("end_date")));
    if (!end.isEmpty() && end < c.beijingText())
        return redemptionFailure(-2, QStringLiteral("优惠码已过期"));
    c.store().transaction();
    giveCoupon(c, seller, row, code, textOf(row.value(QStringLiteral("products"))));
    if (!usesLeft.isNull())
        c.store().exec(QStringLiteral("UPDATE coupon_codes SET uses_left = uses_left - 1 WHERE code = ?"), { code });
    c.store().commit();
    return Reply::ok(1, QStringLiteral("兑换成功"));
}

} // namespace

bool couponFitsOrder(const QVariantMap &coupon, qint64 orderFen, const QSet<qint64> &products)
{
    return couponFits(coupon, orderFen, products);
}

CouponCounts couponCounts(Context &c, qint64 sellerId)
{
    const QString now = c.beijingText();
    auto count = [&](const QString &where, const QVariantList &args) {
        return c.store().value(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE user_id = ? AND ") + where,
                               QVariantList { sellerId } + args).toLongLong();
    };
    return CouponCounts { count(QLatin1String(couponLiveClause), { now }),
                          count(QLatin1String(couponExpiredClause), { now }),
                          count(QStringLiteral("is_use = 1"), {}) };
}

void registerCartCoupons(Dispatcher &d)
{
    const QString activity = QStringLiteral("ActivityService");
    const QString activityMain = QStringLiteral("ActivityMain");
    d.add(activity, activityMain, QStringLiteral("get_coupons"), Access::Seller, couponList);
    d.add(activity, activityMain, QStringLiteral("get_order_coupons"), Access::Seller, orderCoupons);
    d.add(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"), QStringLiteral("get_order_account"),
          Access::Seller, orderAccount);
    d.add(QStringLiteral("CouponsService"), QStringLiteral("CouponsMain"), QStringLiteral("setcouponsuser"),
          Access::Seller, redeemCoupon);
    d.add(QStringLiteral("CouponsService"), QStringLiteral("CouponsMain"), QStringLiteral("GetCouponsRemark"),
          Access::Seller, couponsRemark);
}

} // namespace Sandbox::Handlers
