// Points: the points ledger that every change of a seller's points goes through, the points
// statement, and the coupons offered for points with their exchange.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace Sandbox::Handlers {

namespace {

// Entries of one statement page.
constexpr int pointsPageSize = 10;

// Builds one statement line from a ledger row. "month" is read as stored, since changePoints
// already fixed it when writing the entry. "num" keeps its sign, so an exchange for 200 points
// shows as -200.
QJsonObject pointsEntryJson(const QVariantMap &row)
{
    return QJsonObject {
        { QStringLiteral("createtime"), serverDateText(row.value(QStringLiteral("created_at"))) },
        { QStringLiteral("month"), numberJson(row.value(QStringLiteral("month"))) },
        { QStringLiteral("order_no"), textOf(row.value(QStringLiteral("order_no"))) },
        { QStringLiteral("state_txt"), textOf(row.value(QStringLiteral("state_txt"))) },
        { QStringLiteral("txt"), textOf(row.value(QStringLiteral("txt"))) },
        { QStringLiteral("num"), numberJson(row.value(QStringLiteral("num"))) },
    };
}

// "get_integral_water": the seller's points and one page of entries ("offset_id" from 1),
// newest first; the totals come from the ledger.
Reply integralWater(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    // Page numbers below 1 are raised to 1, so the offset of the list query cannot go negative.
    const qint64 page = qMax<qint64>(c.integer(QStringLiteral("offset_id")).value_or(1), 1);
    // Sums the whole ledger of the seller, not just the requested page, and splits it by sign:
    // entries of 100, 50 and -30 give earned 150 and used 30. SUM over no rows is NULL, so
    // COALESCE supplies the 0 for a seller without entries.
    const QVariantMap totals = store.one(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN num > 0 THEN num ELSE 0 END), 0) AS earned, "
                       "COALESCE(SUM(CASE WHEN num < 0 THEN -num ELSE 0 END), 0) AS used "
                       "FROM points_entries WHERE seller_id = ?"),
        { seller });
    QJsonArray list;
    // Entries written at the same time are ordered by id, newest first, so none moves between
    // pages. Page 2 binds LIMIT 10 and OFFSET 10.
    for (const QVariantMap &row :
         store.all(QStringLiteral("SELECT * FROM points_entries WHERE seller_id = ? "
                                  "ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?"),
                   { seller, pointsPageSize, (page - 1) * pointsPageSize }))
        list.append(pointsEntryJson(row));
    // The balance is the stored score, not earned minus used. changePoints moves the ledger and
    // the score together; code that writes only one of them would make this reply disagree with
    // itself.
    const QVariant score = store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller });
    // A seller without a row gives an invalid value, which is sent as 0.
    return Reply::ok(QJsonObject {
        { QStringLiteral("integralNum"), score.isValid() ? numberJson(score) : QJsonValue(0) },
        { QStringLiteral("totalIntegral"), numberJson(totals.value(QStringLiteral("earned"))) },
        { QStringLiteral("useIntegral"), numberJson(totals.value(QStringLiteral("used"))) },
        { QStringLiteral("integralList"), list },
    });
}

// Shared by the coupon list and the single coupon, so both calls describe a coupon with the same
// keys. The two amounts are stored in fen and sent in yuan, while "point" is a count and is not
// converted.
QJsonObject pointCouponJson(const QVariantMap &row)
{
    // A flag on the row decides the JSON type of "point": a price of 500 goes out as the string
    // "500" when it is set and as the number 500 otherwise. Clients of these calls have to read
    // both forms.
    const bool pointAsText = row.value(QStringLiteral("point_as_text")).toInt() != 0;
    const QVariant point = row.value(QStringLiteral("point"));
    return QJsonObject {
        { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
        { QStringLiteral("title"), textOf(row.value(QStringLiteral("title"))) },
        { QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong()) },
        { QStringLiteral("meet_amount"), yuanJson(row.value(QStringLiteral("meet_amount")).toLongLong()) },
        { QStringLiteral("point"), pointAsText ? QJsonValue(point.toString()) : numberJson(point) },
        { QStringLiteral("coupons_nums"), numberJson(row.value(QStringLiteral("coupons_nums"))) },
        { QStringLiteral("use_nums"), numberJson(row.value(QStringLiteral("use_nums"))) },
        { QStringLiteral("img"), textOf(row.value(QStringLiteral("img"))) },
        { QStringLiteral("ad_img"), textOf(row.value(QStringLiteral("ad_img"))) },
        { QStringLiteral("note"), textOf(row.value(QStringLiteral("note"))) },
        { QStringLiteral("information"), textOf(row.value(QStringLiteral("information"))) },
        { QStringLiteral("content"), textOf(row.value(QStringLiteral("content"))) },
        { QStringLiteral("start_time"), serverDateText(row.value(QStringLiteral("start_time"))) },
        { QStringLiteral("end_time"), serverDateText(row.value(QStringLiteral("end_time"))) },
        { QStringLiteral("create_date"), serverDateText(row.value(QStringLiteral("create_date"))) },
        { QStringLiteral("seller_id"), numberJson(row.value(QStringLiteral("seller_id"))) },
        { QStringLiteral("is_visible"), numberJson(row.value(QStringLiteral("is_visible"))) },
        { QStringLiteral("promo_code"), textOf(row.value(QStringLiteral("promo_code"))) },
        { QStringLiteral("company_name"), textOf(row.value(QStringLiteral("company_name"))) },
        { QStringLiteral("EntityState"), 2 },
        { QStringLiteral("EntityKey"), QJsonValue() },
    };
}

// "getcouponslist": every visible coupon offered for points, no paging.
Reply couponsForPoints(Context &c)
{
    QJsonArray list;
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT * FROM point_coupons WHERE is_visible = 1 ORDER BY id")))
        list.append(pointCouponJson(row));
    return Reply::ok(list);
}

// "getcouponsinfo": one coupon by "id"; "Data" null for an unknown one.
Reply couponForPoints(Context &c)
{
    // Unlike the list, this lookup does not filter on is_visible, so a hidden coupon can still be
    // read by id, though exchangeCoupon refuses it.
    const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM point_coupons WHERE id = ?"),
                                          { c.integer(QStringLiteral("id")).value_or(0) });
    // An unknown coupon is answered as a success with a message, not as a failure, so a caller has
    // to test the data for null.
    if (row.isEmpty())
        return Reply::ok(QJsonValue(), QStringLiteral("优惠券不存在"));
    return Reply::ok(pointCouponJson(row));
}

// Accepts exactly eleven characters from '0' to '9'. The explicit range matters because
// QChar::isDigit would also accept digits of other scripts. An empty text fails on its length.
bool elevenDigits(const QString &mobile)
{
    if (mobile.size() != 11)
        return false;
    for (const QChar ch : mobile) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

// "exchangecouponslist": the coupon ("coupons_id") for points, its one-use code sent to
// "mobile". Checked and applied in one transaction; a refusal changes nothing.
Reply exchangeCoupon(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    const QString mobile = c.text(QStringLiteral("mobile"));
    // Checked before the transaction is opened, so this return has nothing to roll back.
    if (!elevenDigits(mobile))
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("请输入正确的手机号"));
    // Opened before the coupon is read, so that the checks on remaining count and balance belong
    // to the same transaction as the updates that rely on them.
    store.transaction();
    try {
        const QVariantMap coupon = store.one(QStringLiteral("SELECT * FROM point_coupons WHERE id = ?"),
                                             { c.integer(QStringLiteral("coupons_id")).value_or(0) });
        // Ends the transaction before building the failure. A refusal inside this block has to go
        // through here, since a plain return would leave the transaction open.
        auto refuse = [&store](const QString &code, const QString &message) {
            store.rollback();
            return Reply::fail(code, message);
        };
        // Hidden and unknown coupons get the same answer.
        if (coupon.isEmpty() || coupon.value(QStringLiteral("is_visible")).toInt() != 1)
            return refuse(QStringLiteral("1001"), QStringLiteral("优惠券不存在"));
        const qint64 point = coupon.value(QStringLiteral("point")).toLongLong();
        // Compares the coupons already exchanged with the number offered: at 99 of 100 one more is
        // given, at 100 of 100 the exchange is refused.
        if (coupon.value(QStringLiteral("use_nums")).toLongLong() >= coupon.value(QStringLiteral("coupons_nums")).toLongLong())
            return refuse(QStringLiteral("1002"), QStringLiteral("该优惠券已兑完"));
        // A seller without a row reads as 0 points and so cannot pay a positive price.
        const qint64 score = store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller }).toLongLong();
        // An exact match is enough: 500 points buy a coupon for 500 and leave 0. The check has to
        // be made here because changePoints does not test the balance.
        if (score < point)
            return refuse(QStringLiteral("1004"), QStringLiteral("您的积分不足"));
        const qint64 id = coupon.value(QStringLiteral("id")).toLongLong();
        // Counted before this exchange adds its own message, so each exchange finds a count one
        // higher than the last. With no messages the code is JF780001, with 41 it is JF780042. The
        // numbering relies on the message rows being kept: removing some would bring back numbers
        // already given out.
        const qint64 sent = store.value(QStringLiteral("SELECT COUNT(*) FROM point_coupon_messages")).toLongLong();
        const QString code = QStringLiteral("JF%1").arg(780000 + sent + 1);
        const QString title = textOf(coupon.value(QStringLiteral("title")));
        // The price is passed as a negative number, which makes the entry count as used in the
        // statement. An exchange has no order, hence the empty order number. The call writes
        // inside the transaction opened above.
        changePoints(store, seller, -point, QStringLiteral("兑换优惠券%1").arg(title), QStringLiteral("已扣除"), QString(),
                     c.now());
        store.exec(QStringLiteral("UPDATE point_coupons SET use_nums = use_nums + 1 WHERE id = ?"), { id });
        // Creates the code as a separate record with a single use left. The amounts and dates are
        // copied as stored, so the amounts stay in fen, and the coupon's company_name becomes the
        // seller scope.
        store.exec(QStringLiteral("INSERT INTO coupon_codes (code, amount, meet_amount, begin_date, end_date, seller_scope, "
                                  "goods_scope, uses_left) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                   { code, coupon.value(QStringLiteral("amount")), coupon.value(QStringLiteral("meet_amount")),
                     coupon.value(QStringLiteral("start_time")), coupon.value(QStringLiteral("end_time")),
                     textOf(coupon.value(QStringLiteral("company_name"))), QStringLiteral("全部商品") });
        // Stores the message that carries the code; its row also feeds the numbering of the next
        // code. The title and the code are filled in by one arg call, so a title that happens to
        // contain "%2" is not taken for a placeholder.
        store.exec(QStringLiteral("INSERT INTO point_coupon_messages (seller_id, coupon_id, mobile, code, text, sent_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   { seller, id, mobile, code,
                     QStringLiteral("您兑换的%1优惠码为%2，请在优惠券页面兑换使用。").arg(title, code), c.beijingText() });
        store.commit();
    } catch (...) {
        // An exception from a step above undoes the points, the count and the code together, then
        // travels on to the caller.
        store.rollback();
        throw;
    }
    // The reply does not contain the code; it is found in the message written for the mobile
    // number.
    return Reply::ok(QString(), QStringLiteral("兑换成功"));
}

} // namespace

// Writes the ledger entry and moves the balance by the same signed amount: positive earns,
// negative spends. It opens no transaction and checks no balance, so a caller must do both if the
// two writes are to stand or fall together and the score is not to drop below zero.
void changePoints(Store &store, qint64 sellerId, qint64 num, const QString &txt, const QString &stateTxt,
                  const QString &orderNo, const QDateTime &at)
{
    // The month is taken in UTC+8 to agree with the Beijing time stored beside it. An entry made
    // on 31 January at 17:00 UTC falls on 1 February at 01:00 there and is stored with month 2.
    const QDateTime beijing = at.toTimeZone(QTimeZone(8 * 3600));
    store.exec(QStringLiteral("INSERT INTO points_entries (seller_id, created_at, month, num, txt, state_txt, order_no) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               { sellerId, beijingText(at), beijing.date().month(), num, txt, stateTxt, orderNo });
    // Adds to the stored score inside the SQL instead of writing back a value read earlier, so no
    // change made in between is overwritten.
    store.exec(QStringLiteral("UPDATE sellers SET score = score + ? WHERE seller_id = ?"), { num, sellerId });
}

void registerPointsEarn(Dispatcher &d)
{
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("get_integral_water"),
          Access::Seller, integralWater);
    const QString service = QStringLiteral("CouponsService");
    const QString method = QStringLiteral("CouponsExchageMain");
    d.add(service, method, QStringLiteral("getcouponslist"), Access::Seller, couponsForPoints);
    d.add(service, method, QStringLiteral("getcouponsinfo"), Access::Seller, couponForPoints);
    // The one call here that spends points is wrapped in refusingGuest; the statement and the
    // coupon reads are registered without it.
    d.add(service, method, QStringLiteral("exchangecouponslist"), Access::Seller, refusingGuest(exchangeCoupon));
}

} // namespace Sandbox::Handlers
