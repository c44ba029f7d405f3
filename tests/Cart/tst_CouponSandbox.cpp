// The sandbox's coupons as the coupon pages, the goods page and the order chooser read them:
// lists by state and cursor, order splits by amount and products, redemption results, claims of
// a goods page's coupon and the counts of the seller summary.
#include "TestMain.h"

#include "../Sandbox/SandboxHelpers.h"
#include "sandbox/Store.h"

#include <QSet>

using namespace SandboxTest;

namespace {

const QString couponActivity = QStringLiteral("ActivityService");
const QString couponActivityMain = QStringLiteral("ActivityMain");

// Every request in this file goes through here, so all of them are made as the same seller, and
// the caller gets the whole reply object rather than only its Data part.
QJsonObject couponReply(Fixture &f, const QString &service, const QString &method, const QJsonObject &params)
{
    return f.asSeller(service, method, params).reply();
}

// Keeps the rows in reply order, so comparing the result with an expected list checks the sorting
// as well as the selection. Data that is null or missing reads as an empty array and gives an
// empty list; callers that care about the difference must look at Data themselves.
QList<qint64> couponIds(const QJsonObject &reply)
{
    QList<qint64> ids;
    for (const QJsonValue &row : reply.value(QStringLiteral("Data")).toArray())
        ids << row.toObject().value(QStringLiteral("Id")).toInteger();
    return ids;
}

// isUse picks the list: 0 usable, 1 used, 2 expired. It is sent as text while the cursor goes as a
// number. A cid of 0 asks for the first page; after that the caller passes the last Id it
// received.
QJsonObject couponListReply(Fixture &f, int isUse, qint64 cid)
{
    return couponReply(f, couponActivity, couponActivityMain,
                       { { QStringLiteral("ActivityAction"), QStringLiteral("get_coupons") },
                         { QStringLiteral("user_id"), 1001 }, { QStringLiteral("user_type"), 0 },
                         { QStringLiteral("is_use"), QString::number(isUse) }, { QStringLiteral("cid"), cid } });
}

// The outcome is the number in Data: 1 when the coupon is given, 0 for an unknown code, -1 used
// up, -2 expired, -3 already redeemed by this seller.
QJsonObject couponRedeem(Fixture &f, const QString &code)
{
    return couponReply(f, QStringLiteral("CouponsService"), QStringLiteral("CouponsMain"),
                       { { QStringLiteral("CouponsAction"), QStringLiteral("setcouponsuser") },
                         { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("coupons_code"), code } });
}

// Returns the inner Data object. A count missing from it would read as 0 through toInt(), so the
// expected values in the tests are all above zero.
QJsonObject couponSummary(Fixture &f)
{
    return couponReply(f, QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                       { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                         { QStringLiteral("seller_id"), 1001 } })
        .value(QStringLiteral("Data"))
        .toObject();
}

// Writes straight to the table, with no redemption involved. Ids run from firstId to firstId +
// count - 1 and must not collide with the seeded ones. The rows have no threshold and end in 2099,
// so they join the usable list.
void addCoupons(Fixture &f, int count, qint64 firstId)
{
    for (int i = 0; i < count; ++i) {
        f.server.store().exec(QStringLiteral("INSERT INTO coupons (Id, user_id, amount, meet_amount, promo_code, begin_date,"
                                             " end_date) VALUES (?, 1001, 100, 0, ?, '2026-01-01 00:00:00',"
                                             " '2099-01-01 00:00:00')"),
                              { firstId + i, QStringLiteral("PAGE%1").arg(i) });
    }
}

} // namespace

// Each test builds its own Fixture, so rows added or changed in one test do not reach the next,
// and neither does a data row of the same test. Expected counts can therefore start from the seed
// every time.
class tst_CouponSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsByState_data();
    void listsByState();
    void listPagesByCursor();
    void orderSplitsByAmountAndProducts_data();
    void orderSplitsByAmountAndProducts();
    void redemptionResults_data();
    void redemptionResults();
    void goodsCouponClaimShowsInGoodsRecord();
    void countsFollowTheTable();
};

void tst_CouponSandbox::listsByState_data()
{
    QTest::addColumn<int>("isUse");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<int>("firstOverdue");
    // The seed's coupons run until 2099, or ended in 2025 (180004 unused, 180006 used).
    QTest::newRow("usable") << 0 << QList<qint64> { 180003, 180002, 180001 } << 0;
    // 180006 has ended too, but it is used, and a used coupon belongs to the used list only.
    QTest::newRow("expired") << 2 << QList<qint64> { 180004 } << 1;
    // Newest Id first, so the row whose overdue flag is checked is 180006, which is both used and
    // past its end.
    QTest::newRow("used") << 1 << QList<qint64> { 180006, 180005 } << 1;
}

void tst_CouponSandbox::listsByState()
{
    QFETCH(int, isUse);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, firstOverdue);
    Fixture f;
    const QJsonObject reply = couponListReply(f, isUse, 0);
    QCOMPARE(couponIds(reply), ids);
    const QJsonObject first = reply.value(QStringLiteral("Data")).toArray().first().toObject();
    // Dates travel in the "/Date(" form, not as the plain text stored in the table.
    QVERIFY(first.value(QStringLiteral("begin_date")).toString().startsWith(QStringLiteral("/Date(")));
    QCOMPARE(first.value(QStringLiteral("overdue")).toInt(), firstOverdue);
}

// The 12 added coupons and the 3 usable seeded ones make 15 rows. At no more than 10 a page they
// need two pages, and a third request comes back empty and ends the loop.
void tst_CouponSandbox::listPagesByCursor()
{
    Fixture f;
    addCoupons(f, 12, 180050);
    QSet<qint64> seen;
    qint64 cursor = 0;
    int pages = 0;
    // Only an empty page ends the loop normally. If the cursor failed to advance, the same rows
    // would return and the repeat check below would fail the test instead of letting it run
    // forever.
    for (;;) {
        const QJsonObject reply = couponListReply(f, 0, cursor);
        const QList<qint64> ids = couponIds(reply);
        if (ids.isEmpty()) {
            // The end of the list must be an explicit null. couponIds() would read an empty array
            // the same way, so the raw value is checked here.
            QVERIFY(reply.value(QStringLiteral("Data")).isNull());
            break;
        }
        QVERIFY(ids.size() <= 10);
        for (qint64 id : ids)
            QVERIFY2(!seen.contains(id), "a row came twice");
        seen.unite(QSet<qint64>(ids.begin(), ids.end()));
        // Rows come in falling Id order, so the last one is the smallest seen and the next page
        // continues below it.
        cursor = ids.last();
        ++pages;
    }
    QCOMPARE(seen.size(), 15);
    QCOMPARE(pages, 2);
}

void tst_CouponSandbox::orderSplitsByAmountAndProducts_data()
{
    // The amount is held as a JSON value because one row sends it as text and the others as a
    // number.
    QTest::addColumn<QJsonValue>("amount");
    QTest::addColumn<QJsonArray>("products");
    QTest::addColumn<QList<qint64>>("usable");
    QTest::addColumn<QList<qint64>>("unusable");
    // 180001: from 99.50; 180002: no threshold; 180003: from 499 for product 120101 only.
    QTest::newRow("below 99.50") << QJsonValue(99.49) << QJsonArray { 1 } << QList<qint64> { 180002 }
                                 << QList<qint64> { 180003, 180001 };
    // The threshold is inclusive: 99.50 is enough for 180001, while 99.49 in the row above is not.
    QTest::newRow("exactly 99.50") << QJsonValue(99.5) << QJsonArray { 1 } << QList<qint64> { 180002, 180001 }
                                   << QList<qint64> { 180003 };
    // 600 is above the 499 that 180003 asks for, yet it stays unusable because product 120101 is
    // not in the order.
    QTest::newRow("amount as text") << QJsonValue(QStringLiteral("600.00")) << QJsonArray { 1 }
                                    << QList<qint64> { 180002, 180001 } << QList<qint64> { 180003 };
    // One matching product among several is enough, and its id may arrive as text.
    QTest::newRow("with its product") << QJsonValue(600) << QJsonArray { 2, QStringLiteral("120101") }
                                      << QList<qint64> { 180003, 180002, 180001 } << QList<qint64> {};
}

void tst_CouponSandbox::orderSplitsByAmountAndProducts()
{
    QFETCH(QJsonValue, amount);
    QFETCH(QJsonArray, products);
    QFETCH(QList<qint64>, usable);
    QFETCH(QList<qint64>, unusable);
    Fixture f;
    // The usable parameter is 0 for coupons the order can take and 1 for those it cannot, the
    // reverse of what a flag of that name suggests.
    auto list = [&](int which) {
        return couponIds(couponReply(f, couponActivity, couponActivityMain,
                                     { { QStringLiteral("ActivityAction"), QStringLiteral("get_order_coupons") },
                                       { QStringLiteral("user_id"), 1001 }, { QStringLiteral("user_type"), 0 },
                                       { QStringLiteral("amount"), amount }, { QStringLiteral("offset_id"), 0 },
                                       { QStringLiteral("product_list"), products }, { QStringLiteral("usable"), which } }));
    };
    QCOMPARE(list(0), usable);
    QCOMPARE(list(1), unusable);
    // The counts come from a different service than the lists, and both must split the same order
    // alike.
    const QJsonObject counts = couponReply(f, QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                           { { QStringLiteral("orderAction"), QStringLiteral("get_order_account") },
                                             { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("amount"), amount },
                                             { QStringLiteral("product_list"), products } })
                                   .value(QStringLiteral("Data"))
                                   .toObject();
    QCOMPARE(counts.value(QStringLiteral("coupons_count")).toInt(), usable.size());
    QCOMPARE(counts.value(QStringLiteral("coupons_no_count")).toInt(), unusable.size());
}

void tst_CouponSandbox::redemptionResults_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("replyCode");
    QTest::newRow("new code") << QStringLiteral("FREE20") << 1 << QStringLiteral("0000");
    QTest::newRow("unknown") << QStringLiteral("NOSUCH") << 0 << QStringLiteral("1001");
    QTest::newRow("empty") << QString() << 0 << QStringLiteral("1001");
    QTest::newRow("used up") << QStringLiteral("USEDUP") << -1 << QStringLiteral("1001");
    QTest::newRow("expired") << QStringLiteral("OLD2025") << -2 << QStringLiteral("1001");
}

void tst_CouponSandbox::redemptionResults()
{
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(QString, replyCode);
    Fixture f;
    // The whole table is counted, so a refused code that still left a row behind would show up in
    // the difference below.
    const qint64 before = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM coupons")).toLongLong();
    const QJsonObject reply = couponRedeem(f, code);
    QCOMPARE(reply.value(QStringLiteral("Data")).toInt(), result);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), replyCode);
    // A message is expected on success as well as on refusal.
    QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
    const qint64 after = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM coupons")).toLongLong();
    QCOMPARE(after - before, result == 1 ? 1 : 0);
    // These checks need the redemption just made in this Fixture. The new row is found by the
    // highest Id in the table.
    if (result == 1) {
        // The coupon is the seller's now: a second redemption is refused as already redeemed.
        QVERIFY(couponIds(couponListReply(f, 0, 0)).contains(
            f.server.store().value(QStringLiteral("SELECT MAX(Id) FROM coupons")).toLongLong()));
        QCOMPARE(couponRedeem(f, code).value(QStringLiteral("Data")).toInt(), -3);
    }
}

// The clock is set to 02:00 UTC on 1 June 2027, which is 10:00 in Beijing. The same coupon is then
// read before and after the claim, and its state goes from 0 to 1.
void tst_CouponSandbox::goodsCouponClaimShowsInGoodsRecord()
{
    Fixture f;
    // Inside the goods coupons' seeded window (the year 2027, Beijing time).
    f.server.setNow(QDateTime(QDate(2027, 6, 1), QTime(2, 0), QTimeZone::utc()));
    // Sends a new request on each call, so the state always reflects the claims made up to that
    // moment.
    auto goodsCoupons = [&f]() {
        return couponReply(f, QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
                           { { QStringLiteral("goodAction"), QStringLiteral("get_goods_info") },
                             { QStringLiteral("goods_id"), 120001 }, { QStringLiteral("seller_id"), 1001 } })
            .value(QStringLiteral("Data"))
            .toObject()
            .value(QStringLiteral("product"))
            .toObject()
            .value(QStringLiteral("coupon"))
            .toArray();
    };
    QCOMPARE(goodsCoupons().at(0).toObject().value(QStringLiteral("state")).toInt(), 0);
    const QJsonObject reply = couponRedeem(f, QStringLiteral("TEA10"));
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(goodsCoupons().at(0).toObject().value(QStringLiteral("state")).toInt(), 1);
    // The claim marks only the coupon whose code was redeemed; its neighbour on the same goods
    // stays unclaimed.
    QCOMPARE(goodsCoupons().at(1).toObject().value(QStringLiteral("state")).toInt(), 0);
    // A second claim is refused and gives nothing more.
    QCOMPARE(couponRedeem(f, QStringLiteral("TEA10")).value(QStringLiteral("Data")).toInt(), -3);
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE promo_code = 'TEA10'")).toInt(), 1);
    // The three usable seeded coupons plus the one claimed.
    QCOMPARE(couponSummary(f).value(QStringLiteral("coupons_count")).toInt(), 4);
}

// The starting counts match the lists in listsByState: three usable, one expired and unused, two
// used.
void tst_CouponSandbox::countsFollowTheTable()
{
    Fixture f;
    QJsonObject summary = couponSummary(f);
    QCOMPARE(summary.value(QStringLiteral("coupons_count")).toInt(), 3);
    QCOMPARE(summary.value(QStringLiteral("coupons_failure_count")).toInt(), 1);
    QCOMPARE(summary.value(QStringLiteral("coupons_used_count")).toInt(), 2);
    // Changing the row behind the server's back shows that the summary is worked out from the
    // table. One coupon moves from usable to used, so 3 and 2 become 2 and 3.
    f.server.store().exec(QStringLiteral("UPDATE coupons SET is_use = 1 WHERE Id = 180001"));
    summary = couponSummary(f);
    QCOMPARE(summary.value(QStringLiteral("coupons_count")).toInt(), 2);
    QCOMPARE(summary.value(QStringLiteral("coupons_used_count")).toInt(), 3);
    const QJsonObject red = couponReply(f, couponActivity, couponActivityMain,
                                        { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                                          { QStringLiteral("user_id"), 1001 } })
                                .value(QStringLiteral("Data"))
                                .toObject();
    // Another service reports the same usable count and must follow the change too.
    QCOMPARE(red.value(QStringLiteral("coupons_count")).toInt(), 2);
}

MALL_TEST_GUILESS_MAIN(tst_CouponSandbox)
#include "tst_CouponSandbox.moc"
