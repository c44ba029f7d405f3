// The sandbox's points: the ledger that every change of a seller's points goes through (it adds
// up to the score), the statement's pages, the coupons offered for points and their exchange.
#include "SandboxHelpers.h"
#include "TestMain.h"

using namespace SandboxTest;
using Sandbox::Seed::seller;

namespace {

const QString ledgerActivityService = QStringLiteral("ActivityService");
const QString ledgerCouponsService = QStringLiteral("CouponsService");

// Sellers whose score differs from the sum of their ledger entries, as "id: score/sum".
QStringList ledgerMismatches(Sandbox::Store &store)
{
    // An empty result means that every score equals its ledger sum. The tests compare against an
    // empty list, so a failure can show the seller and both numbers, for example "1001: 560/555".
    QStringList out;
    // SUM over no rows is NULL, and a comparison with NULL would drop the seller from the result.
    // COALESCE makes it 0, so a seller with a score but no entries is reported as well.
    for (const QVariantMap &row : store.all(QStringLiteral(
             "SELECT s.seller_id, s.score, COALESCE((SELECT SUM(num) FROM points_entries p WHERE p.seller_id = s.seller_id), 0) AS total "
             "FROM sellers s WHERE s.score <> COALESCE((SELECT SUM(num) FROM points_entries p WHERE p.seller_id = s.seller_id), 0)")))
        out << QStringLiteral("%1: %2/%3").arg(row.value(QStringLiteral("seller_id")).toString(),
                                                row.value(QStringLiteral("score")).toString(),
                                                row.value(QStringLiteral("total")).toString());
    return out;
}

} // namespace

// Each test works on its own Fixture. The tests that change points check the new entry or score
// and then run ledgerMismatches over all sellers, which catches a score that was changed without
// an entry or an entry without its score.
class tst_SandboxPointsEarn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seedsAddUp();
    void statementPages();
    void signInGoesThroughTheLedger();
    void cancelledPointsOrderGoesThroughTheLedger();
    void couponList();
    void couponDetail_data();
    void couponDetail();
    void exchange();
    void refusals_data();
    void refusals();
};

// The starting point for the other tests: they can blame a mismatch on their own request only if
// the seeds already agree.
void tst_SandboxPointsEarn::seedsAddUp()
{
    Fixture f;
    QCOMPARE(ledgerMismatches(f.server.store()), QStringList());
    // Two empty sides would agree as well, so the seller must really have entries, and enough of
    // them for more than two pages.
    QVERIFY(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM points_entries WHERE seller_id = 1001")).toInt() >= 25);
}

// Reads the statement page by page, collecting the times over all pages, so that count and order
// are checked for the statement as a whole and not just within a page.
void tst_SandboxPointsEarn::statementPages()
{
    Fixture f;
    // Asks for one page as seller 1001; the offset is a page number that starts at 1.
    auto page = [&f](int offset) {
        return f.asSeller(ledgerActivityService, QStringLiteral("ActivityMain"),
                          { { QStringLiteral("ActivityAction"), QStringLiteral("get_integral_water") },
                            { QStringLiteral("user_id"), 1001 },
                            { QStringLiteral("user_type"), QStringLiteral("0") },
                            { QStringLiteral("offset_id"), offset } });
    };
    QStringList times;
    int entries = 0;
    // The fourth page lies past the end. It must still answer with code 0000 and the totals, but
    // with no entries.
    for (int offset = 1; offset <= 4; ++offset) {
        const auto reply = page(offset);
        QCOMPARE(reply.code(), QStringLiteral("0000"));
        const QJsonObject data = reply.reply().value(QStringLiteral("Data")).toObject();
        // The three totals belong together: 760 earned less 200 used leaves 560. They are the same
        // on every page.
        QCOMPARE(data.value(QStringLiteral("integralNum")).toInt(), 560);
        QCOMPARE(data.value(QStringLiteral("totalIntegral")).toInt(), 760);
        QCOMPARE(data.value(QStringLiteral("useIntegral")).toInt(), 200);
        const QJsonArray list = data.value(QStringLiteral("integralList")).toArray();
        // The 28 entries split into 10, 10 and 8, and page 4 is empty.
        QCOMPARE(list.size(), offset < 3 ? 10 : offset == 3 ? 8 : 0);
        for (const QJsonValue &entry : list) {
            const QString createtime = entry.toObject().value(QStringLiteral("createtime")).toString();
            QVERIFY2(createtime.startsWith(u"/Date(") && createtime.endsWith(u")/"), qPrintable(createtime));
            // Cuts off the 6 characters of "/Date(" in front and the 2 of ")/" at the end, 8 in
            // all: "/Date(5000)/" has 12 characters, so mid(6, 4) leaves "5000".
            times << createtime.mid(6, createtime.size() - 8);
            ++entries;
        }
    }
    QCOMPARE(entries, 28);
    // Newest first, across the pages.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY(times.at(i - 1).toLongLong() >= times.at(i).toLongLong());
    // Another seller's statement is refused.
    const auto other = f.asSeller(ledgerActivityService, QStringLiteral("ActivityMain"),
                                  { { QStringLiteral("ActivityAction"), QStringLiteral("get_integral_water") },
                                    { QStringLiteral("user_id"), 1002 },
                                    { QStringLiteral("offset_id"), 1 } });
    // The request is made as seller 1001 but names user 1002, so the code must be anything but
    // success.
    QVERIFY(other.code() != u"0000");
}

// Signs in at a moment when the UTC date and the Beijing date lie in different months and years,
// to see which one the ledger writes.
void tst_SandboxPointsEarn::signInGoesThroughTheLedger()
{
    Fixture f;
    f.server.setNow(QDateTime(QDate(2026, 12, 31), QTime(16, 30), QTimeZone::utc())); // 2027-01-01 in Beijing
    const auto reply = f.asSeller(QStringLiteral("ExperienceService"), QStringLiteral("SignInMain"),
                                  { { QStringLiteral("signAction"), QStringLiteral("signin_seller_in") },
                                    { QStringLiteral("mobile"), QString(seller.mobile) } });
    QCOMPARE(reply.code(), QStringLiteral("0000"));
    // Takes the newest entry by id. The sign-in has just added it, so it has the highest id of
    // this seller.
    const QVariantMap entry = f.server.store().one(
        QStringLiteral("SELECT * FROM points_entries WHERE seller_id = 1001 ORDER BY id DESC LIMIT 1"));
    // One sign-in on this day is worth 5 points.
    QCOMPARE(entry.value(QStringLiteral("num")).toInt(), 5);
    // January is the Beijing month; an entry dated in UTC would say 12 here.
    QCOMPARE(entry.value(QStringLiteral("month")).toInt(), 1);
    // Stored as Beijing wall-clock time: 16:30 UTC plus 8 hours is 00:30 on the next day.
    QCOMPARE(entry.value(QStringLiteral("created_at")).toString(), QStringLiteral("2027-01-01 00:30:00"));
    QCOMPARE(ledgerMismatches(f.server.store()), QStringList());
}

// Cancelling an order that was paid with points must give them back through a ledger entry that
// names the order.
void tst_SandboxPointsEarn::cancelledPointsOrderGoesThroughTheLedger()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Gives the order 120 points directly in the store, so that the cancellation has something to
    // return. The seller's score and ledger are not touched by this, so they still agree before
    // the request.
    store.exec(QStringLiteral("UPDATE orders SET points = 120 WHERE order_no = '201603010001'"));
    // The order is cancelled by its pay order id, while the entry checked below carries the order
    // number.
    const auto reply = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                  { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                    { QStringLiteral("pay_orderid"), QStringLiteral("P201603010001") },
                                    { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(reply.code(), QStringLiteral("0000"));
    const QVariantMap entry = store.one(
        QStringLiteral("SELECT * FROM points_entries WHERE seller_id = 1001 ORDER BY id DESC LIMIT 1"));
    QCOMPARE(entry.value(QStringLiteral("num")).toInt(), 120);
    QCOMPARE(entry.value(QStringLiteral("order_no")).toString(), QStringLiteral("201603010001"));
    // The seeded 560 plus the 120 returned.
    QCOMPARE(store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toInt(), 680);
    QCOMPARE(ledgerMismatches(store), QStringList());
}

void tst_SandboxPointsEarn::couponList()
{
    Fixture f;
    const auto reply = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsExchageMain"),
                                  { { QStringLiteral("CouponsAction"), QStringLiteral("getcouponslist") },
                                    { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(reply.code(), QStringLiteral("0000"));
    const QJsonArray list = reply.reply().value(QStringLiteral("Data")).toArray();
    QCOMPARE(list.size(), 6);
    // Indexed by id so that the checks below do not depend on the order of the list.
    QHash<int, QJsonObject> byId;
    for (const QJsonValue &item : list)
        byId.insert(item.toObject().value(QStringLiteral("id")).toInt(), item.toObject());
    QCOMPARE(byId.value(780001).value(QStringLiteral("amount")).toDouble(), 10.0);
    // The price in points comes as a number for this coupon and as text for 780005. Comparing
    // whole QJsonValues in the next line keeps the type in the check: the number 200 would not
    // equal the text "200".
    QVERIFY(byId.value(780001).value(QStringLiteral("point")).isDouble());
    QCOMPARE(byId.value(780005).value(QStringLiteral("point")), QJsonValue(QStringLiteral("200")));
    // trimmed() lets an image made of blanks count as no image.
    QCOMPARE(byId.value(780004).value(QStringLiteral("ad_img")).toString().trimmed(), QString());
    // As many coupons used as there are: this is the sold-out coupon that refusals tries to
    // exchange.
    QCOMPARE(byId.value(780003).value(QStringLiteral("use_nums")), byId.value(780003).value(QStringLiteral("coupons_nums")));
}

void tst_SandboxPointsEarn::couponDetail_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    QTest::newRow("known") << 780002 << true;
    QTest::newRow("unknown: Data null") << 780999 << false;
}

// One body serves both rows: the known coupon must give an object with its title, and the unknown
// one an explicit null.
void tst_SandboxPointsEarn::couponDetail()
{
    QFETCH(int, id);
    QFETCH(bool, found);
    Fixture f;
    const auto reply = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsExchageMain"),
                                  { { QStringLiteral("CouponsAction"), QStringLiteral("getcouponsinfo") },
                                    { QStringLiteral("id"), id },
                                    { QStringLiteral("seller_id"), 1001 } });
    const QJsonValue data = reply.reply().value(QStringLiteral("Data"));
    QCOMPARE(data.isObject(), found);
    if (found)
        QCOMPARE(data.toObject().value(QStringLiteral("title")).toString(), QStringLiteral("5元无门槛券"));
    else
        QVERIFY(data.isNull());
}

// Follows one coupon from the exchange to its use: the points are taken, a message carries the
// code, the code is stored with its amount, and the seller redeems it. A second exchange then
// finds none left.
void tst_SandboxPointsEarn::exchange()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    const auto reply = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsExchageMain"),
                                  { { QStringLiteral("CouponsAction"), QStringLiteral("exchangecouponslist") },
                                    { QStringLiteral("coupons_id"), 780002 },
                                    { QStringLiteral("mobile"), QStringLiteral("13900001234") },
                                    { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(reply.code(), QStringLiteral("0000"));
    // The coupon costs 50 points: 560 - 50 = 510.
    QCOMPARE(store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toInt(), 510);
    // This exchange brings the count to 20, which is the coupon's limit, as the refusal at the end
    // shows.
    QCOMPARE(store.value(QStringLiteral("SELECT use_nums FROM point_coupons WHERE id = 780002")).toInt(), 20);
    QCOMPARE(ledgerMismatches(store), QStringList());
    // The store starts without messages for this test's purpose, so the row read is the one sent
    // by the exchange, to the mobile given in the request and not to the seller's own.
    const QVariantMap sent = store.one(QStringLiteral("SELECT * FROM point_coupon_messages"));
    QCOMPARE(sent.value(QStringLiteral("mobile")).toString(), QStringLiteral("13900001234"));
    // The code is taken from the message row and then followed into coupon_codes, which ties the
    // two tables together.
    const QString code = sent.value(QStringLiteral("code")).toString();
    QVERIFY(sent.value(QStringLiteral("text")).toString().contains(code));
    // The code is one coupon code of 5.00, for one use.
    const QVariantMap issued = store.one(QStringLiteral("SELECT * FROM coupon_codes WHERE code = ?"), { code });
    // Amounts of coupon codes are kept in fen, so 500 stands for the 5 yuan of the coupon.
    QCOMPARE(issued.value(QStringLiteral("amount")).toLongLong(), 500);
    QCOMPARE(issued.value(QStringLiteral("uses_left")).toInt(), 1);
    // Redeeming goes through CouponsMain, a different method from the CouponsExchageMain used for
    // the exchange, so the code has to work outside the points exchange too.
    const auto redeemed = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsMain"),
                                     { { QStringLiteral("CouponsAction"), QStringLiteral("setcouponsuser") },
                                       { QStringLiteral("coupons_code"), code },
                                       { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(redeemed.code(), QStringLiteral("0000"));
    // The last coupon is gone: the next exchange is refused.
    const auto again = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsExchageMain"),
                                  { { QStringLiteral("CouponsAction"), QStringLiteral("exchangecouponslist") },
                                    { QStringLiteral("coupons_id"), 780002 },
                                    { QStringLiteral("mobile"), QStringLiteral("13900001234") },
                                    { QStringLiteral("seller_id"), 1001 } });
    // The seller still has 510 points, enough for another 50, so the refusal comes from the stock
    // and not from the score. The message tells the two apart.
    QCOMPARE(again.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("该优惠券已兑完"));
}

// Each row has one reason to fail: the first three use a well-formed mobile, and the last three a
// coupon that exists.
void tst_SandboxPointsEarn::refusals_data()
{
    QTest::addColumn<int>("coupon");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("message");
    QTest::newRow("sold out") << 780003 << QStringLiteral("13800000001") << QStringLiteral("该优惠券已兑完");
    // The seller's 560 points do not reach the price of this coupon.
    QTest::newRow("too few points") << 780006 << QStringLiteral("13800000001") << QStringLiteral("您的积分不足");
    QTest::newRow("unknown coupon") << 780999 << QStringLiteral("13800000001") << QStringLiteral("优惠券不存在");
    QTest::newRow("10 digits") << 780001 << QStringLiteral("1380000000") << QStringLiteral("请输入正确的手机号");
    // The length is right here, so a check that merely counts characters would let it pass.
    QTest::newRow("11 letters") << 780001 << QStringLiteral("abcdefghijk") << QStringLiteral("请输入正确的手机号");
    QTest::newRow("no number") << 780001 << QString() << QStringLiteral("请输入正确的手机号");
}

// A refused exchange must give its own message and leave no trace in any of the tables that a
// successful one changes.
void tst_SandboxPointsEarn::refusals()
{
    QFETCH(int, coupon);
    QFETCH(QString, mobile);
    QFETCH(QString, message);
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Joins five figures into one text: the score, the ledger entries, the coupons used, the codes
    // issued and the messages sent. One comparison then covers them all. Apart from the score they
    // are taken over the whole table, so a change made for another seller or coupon would show as
    // well.
    const QString state = QStringLiteral(
        "SELECT (SELECT score FROM sellers WHERE seller_id = 1001) || '/' || (SELECT COUNT(*) FROM points_entries) || '/' || "
        "(SELECT SUM(use_nums) FROM point_coupons) || '/' || (SELECT COUNT(*) FROM coupon_codes) || '/' || "
        "(SELECT COUNT(*) FROM point_coupon_messages)");
    // Has to be read before the request, as it is the state to which the store is compared
    // afterwards.
    const QString before = store.value(state).toString();
    const auto reply = f.asSeller(ledgerCouponsService, QStringLiteral("CouponsExchageMain"),
                                  { { QStringLiteral("CouponsAction"), QStringLiteral("exchangecouponslist") },
                                    { QStringLiteral("coupons_id"), coupon },
                                    { QStringLiteral("mobile"), mobile },
                                    { QStringLiteral("seller_id"), 1001 } });
    QVERIFY(reply.code() != u"0000");
    QCOMPARE(reply.reply().value(QStringLiteral("Message")).toString(), message);
    // The same query again: a step done before the refusal, such as points taken or a code issued,
    // would change one of the figures.
    QCOMPARE(store.value(state).toString(), before);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxPointsEarn)
#include "tst_SandboxPointsEarn.moc"
