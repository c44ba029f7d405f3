// The sandbox's lottery wheel and shake draw: draws decided by the seeded generator, applied
// once in the ledger and the accounts, refusals that spend nothing, and the daily limits.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>

using namespace SandboxTest;

namespace {

// Sends one LuckyDrawService action and returns the whole reply, so callers unwrap Data
// themselves. One account supplies both the asSeller argument and seller_id, so the two agree; a
// test that needs them to differ has to call asSeller directly.
QJsonObject lottery(Fixture &f, const QString &action, const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    return f.asSeller(QStringLiteral("LuckyDrawService"), QStringLiteral("LuckyDrawMain"),
                      { { QStringLiteral("LuckyDrawAction"), action }, { QStringLiteral("seller_id"), account.sellerId } },
                      account)
        .reply();
}

// Same pattern as lottery(), with the action and t_type fixed. A call is a real shake that counts
// toward the day's limit, not a query.
QJsonObject shake(Fixture &f, const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                      { { QStringLiteral("ActivityAction"), QStringLiteral("set_seller_rocktask") },
                        { QStringLiteral("t_type"), QStringLiteral("5555") },
                        { QStringLiteral("seller_id"), account.sellerId } },
                      account)
        .reply();
}

// A result that does not convert to a number comes out as 0, so a check against 0 cannot tell an
// absent value from a stored zero.
qint64 number(Sandbox::Store &store, const QString &sql, const QVariantList &args = {})
{
    return store.value(sql, args).toLongLong();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row of
// refusalsSpendNothing, so balances, draws and clock changes do not leak from one case to the
// next.
class tst_SandboxLottery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<Fixture>();
        // 04:00 UTC is noon in Beijing (UTC+8), so the sandbox day is 2026-12-17. The rows and
        // queries that spell out that date depend on this clock.
        f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    }
    // Runs even when a check has failed and returned early from the test function, so the fixture
    // is still torn down.
    void cleanup() { f.reset(); }
    void setUpListsThePrizesInSectorOrder();
    void drawsApplyTheirPrizeOnce();
    void refusalsSpendNothing_data();
    void refusalsSpendNothing();
    void winnerListsByValueAndByTime();
    void onlyTheSellerOfTheCredentials();
    void wheelPictureHasLabelledSectors();
    void shakesPerDayThenUsedUp();
    void shakeWithoutData();

private:
    // Looked up through f on each call and not kept, because drawsApplyTheirPrizeOnce replaces the
    // fixture halfway and a stored reference would dangle.
    Sandbox::Store &store() { return f->server.store(); }
    std::unique_ptr<Fixture> f;
};

void tst_SandboxLottery::setUpListsThePrizesInSectorOrder()
{
    const QJsonObject data = lottery(*f, QStringLiteral("getdrawinit")).value(QStringLiteral("Data")).toObject();
    const QJsonArray prizes = data.value(QStringLiteral("prize")).toArray();
    QCOMPARE(prizes.size(), 8);
    QCOMPARE(data.value(QStringLiteral("size")).toInt(), 8);
    for (int i = 0; i < prizes.size(); ++i)
        QCOMPARE(prizes.at(i).toObject().value(QStringLiteral("id")).toInteger(), 870001 + i);
    // Index 3 is id 870004, the no-win sector that refusalsSpendNothing inserts with type 0.
    QCOMPARE(prizes.at(3).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("谢谢参与"));
    // Index 5 is id 870006, the prize that is never drawn. Its type key must be absent altogether,
    // not merely zero.
    QVERIFY(!prizes.at(5).toObject().contains(QStringLiteral("type")));
    // The full daily allowance and the untouched balance; the draw test starts from the same 5 and
    // 560.
    QCOMPARE(data.value(QStringLiteral("residue")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("integral")).toInt(), 560);
    QVERIFY(!data.value(QStringLiteral("msg")).toString().isEmpty());
    QVERIFY(data.value(QStringLiteral("img")).toObject().value(QStringLiteral("turnplate")).toString().endsWith(
        QStringLiteral("/lottery/turnplate.png")));
}

void tst_SandboxLottery::drawsApplyTheirPrizeOnce()
{
    const qint64 seller = Sandbox::Seed::seller.sellerId;
    // The expected balance, carried across the draws and checked against both the reply and the
    // sellers table.
    qint64 points = 560;
    // Five draws use up the whole daily allowance, so residue runs 4, 3, 2, 1, 0.
    for (int draw = 0; draw < 5; ++draw) {
        // These three readings are taken before the draw so that the checks after it measure only
        // what this draw changed.
        const qint64 red = number(store(), QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { seller });
        const qint64 goods = number(store(), QStringLiteral("SELECT COUNT(*) FROM prizes WHERE user_id = ? AND activity_id = 870000"), { seller });
        const qint64 coupons = number(store(), QStringLiteral("SELECT COUNT(*) FROM coupons WHERE user_id = ?"), { seller });
        const QJsonObject reply = lottery(*f, QStringLiteral("getdrawresult"));
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
        QCOMPARE(data.value(QStringLiteral("status")).toString(), QStringLiteral("1"));
        QCOMPARE(data.value(QStringLiteral("residue")).toInt(), 4 - draw);
        const qint64 gid = data.value(QStringLiteral("gid")).toInteger();
        // The stored prize row is the reference: type and value come from it, and the reply is
        // compared with it.
        const QVariantMap prize = store().one(QStringLiteral("SELECT * FROM lottery_prizes WHERE id = ?"), { gid });
        QVERIFY(!prize.isEmpty());
        QVERIFY2(gid != 870006, "a prize of weight 0 is never drawn");
        const int kind = prize.value(QStringLiteral("type")).toInt();
        QCOMPARE(data.value(QStringLiteral("type")).toInt(), kind);
        points -= 20;
        // Type 3 pays points, and value holds hundredths of a point. A value of 1000 on the first
        // draw would give 560 - 20 + 10 = 550.
        if (kind == 3)
            points += prize.value(QStringLiteral("value")).toLongLong() / 100;
        QCOMPARE(data.value(QStringLiteral("integral")).toInteger(), points);
        QCOMPARE(number(store(), QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller }), points);
        const qint64 fen = prize.value(QStringLiteral("value")).toLongLong();
        // Cash comes as a red packet to open; the red-packet account moves when it is opened.
        QCOMPARE(number(store(), QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { seller }), red);
        // Compares two booleans, so it checks both directions: an unopened packet of this amount
        // exists after a type 2 prize, and none exists after any other type.
        QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM red_packets WHERE seller_id = ? AND opened_at IS NULL"
                                                " AND fen = ? AND name = '抽奖红包'"), { seller, fen }) > 0,
                 kind == 2);
        // Clears the packet before the next draw. Left in place, it would match a later prize of
        // another type that happens to have the same value, and the check above would fail.
        store().exec(QStringLiteral("DELETE FROM red_packets WHERE seller_id = ? AND name = '抽奖红包'"), { seller });
        // Only type 1 adds a row to prizes, and only type 4 adds a coupon; for the other types
        // both counts must stand still.
        QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM prizes WHERE user_id = ? AND activity_id = 870000"), { seller }),
                 goods + (kind == 1 ? 1 : 0));
        QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM coupons WHERE user_id = ?"), { seller }),
                 coupons + (kind == 4 ? 1 : 0));
        // The reply gives cash in yuan while the table holds fen. Rounding matters because a
        // double such as 0.29 times 100 falls just under 29 and would truncate to 28.
        if (kind == 2)
            QCOMPARE(qRound64(data.value(QStringLiteral("value")).toDouble() * 100), fen);
    }
    // Each draw spent its points through the ledger.
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM points_entries WHERE seller_id = ? AND num = -20"), { seller }), 5);
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = ?"), { seller }), 5);
    // The generator's sequence is the seed's: a fresh sandbox draws the same prizes.
    const QList<QVariantMap> first = store().all(QStringLiteral("SELECT prize_id FROM lottery_draws WHERE seller_id = ? ORDER BY id"), { seller });
    // The new fixture is fully built before the assignment destroys the old one, so two sandboxes
    // exist for a moment.
    f = std::make_unique<Fixture>();
    // init() does not run again within a test, so the clock has to be set here as well.
    f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    for (int draw = 0; draw < 5; ++draw)
        lottery(*f, QStringLiteral("getdrawresult"));
    QCOMPARE(store().all(QStringLiteral("SELECT prize_id FROM lottery_draws WHERE seller_id = ? ORDER BY id"), { seller }), first);
}

void tst_SandboxLottery::refusalsSpendNothing_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("drawsToday");
    QTest::addColumn<QString>("status");
    QTest::newRow("no draws left") << 560 << 5 << "2";
    // 19 is one point short of the price of 20, the closest balance that must be refused.
    QTest::newRow("too few points") << 19 << 0 << "3";
    // With both conditions failing, status 2 shows that the daily limit takes precedence over the
    // shortage of points.
    QTest::newRow("neither") << 0 << 5 << "2";
}

void tst_SandboxLottery::refusalsSpendNothing()
{
    QFETCH(int, score);
    QFETCH(int, drawsToday);
    const qint64 seller = Sandbox::Seed::seller.sellerId;
    store().exec(QStringLiteral("UPDATE sellers SET score = ? WHERE seller_id = ?"), { score, seller });
    // The earlier draws are written straight into the table, so they use up the allowance without
    // touching the score or the ledger. Their day must match the clock set in init().
    for (int i = 0; i < drawsToday; ++i)
        store().exec(QStringLiteral("INSERT INTO lottery_draws (seller_id, prize_id, uname, pname, type, day, drawn_at)"
                                    " VALUES (?, 870004, '王**', '谢谢参与', 0, '2026-12-17', '2026-12-17 11:00:00')"),
                     { seller });
    // Counts entries of all sellers as a baseline, so an entry booked to any account by the
    // refused draw would show.
    const qint64 entries = number(store(), QStringLiteral("SELECT COUNT(*) FROM points_entries"));
    const QJsonObject reply = lottery(*f, QStringLiteral("getdrawresult"));
    QTEST(reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("status")).toString(), "status");
    QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
    QCOMPARE(number(store(), QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller }), qint64(score));
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM points_entries")), entries);
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = ?"), { seller }), qint64(drawsToday));
    // A new Beijing day gives the draws back.
    if (drawsToday > 0 && score >= 20) {
        // Only the first data row gets here: the second has no draws to give back, and the third
        // would still lack the points.
        f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(16, 0), QTimeZone::utc())); // 00:00 on the 18th
        QCOMPARE(lottery(*f, QStringLiteral("getdrawresult")).value(QStringLiteral("Data")).toObject()
                     .value(QStringLiteral("status")).toString(), QStringLiteral("1"));
    }
}

void tst_SandboxLottery::winnerListsByValueAndByTime()
{
    const QJsonArray rich = lottery(*f, QStringLiteral("getsdrawlog")).value(QStringLiteral("Data")).toArray();
    const QJsonArray recent = lottery(*f, QStringLiteral("getdrawlog")).value(QStringLiteral("Data")).toArray();
    QCOMPARE(rich.size(), 12);
    QCOMPARE(recent.size(), 12);
    QCOMPARE(rich.first().toObject().value(QStringLiteral("pname")).toString(), QStringLiteral("10元优惠券"));
    QCOMPARE(recent.first().toObject().value(QStringLiteral("uname")).toString(), QStringLiteral("孙**"));
    // A new win heads the real-time list.
    f->server.setNow(QDateTime(QDate(2026, 12, 18), QTime(4, 0), QTimeZone::utc()));
    // A draw may win nothing, so this tries up to the day's five draws and stops at the first win.
    for (int i = 0; i < 5; ++i) {
        const QJsonObject data = lottery(*f, QStringLiteral("getdrawresult")).value(QStringLiteral("Data")).toObject();
        // Type 0 is no win, so it says nothing about the head of the list.
        if (data.value(QStringLiteral("type")).toInt() == 0)
            continue;
        const QJsonObject top = lottery(*f, QStringLiteral("getdrawlog")).value(QStringLiteral("Data")).toArray().first().toObject();
        QCOMPARE(top.value(QStringLiteral("pname")).toString(), data.value(QStringLiteral("name")).toString());
        // Leaves the test as passed; falling out of the loop instead reaches the failure below.
        return;
    }
    QFAIL("five draws without a win");
}

void tst_SandboxLottery::onlyTheSellerOfTheCredentials()
{
    // No account is passed to asSeller here, while seller_id names the merchant, so the request
    // asks for a draw on another seller's behalf.
    const QJsonObject reply = f->asSeller(QStringLiteral("LuckyDrawService"), QStringLiteral("LuckyDrawMain"),
                                          { { QStringLiteral("LuckyDrawAction"), QStringLiteral("getdrawresult") },
                                            { QStringLiteral("seller_id"), Sandbox::Seed::merchant.sellerId } })
                                  .reply();
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != QStringLiteral("0000"));
    // There is no seller filter, so a draw booked to either account on this day would be caught.
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE day = '2026-12-17'")), 0);
}

void tst_SandboxLottery::wheelPictureHasLabelledSectors()
{
    QNetworkAccessManager manager;
    for (const char *name : { "turnplate.png", "needle.png" }) {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(f->server.baseUrl() + QStringLiteral("/lottery/") + QLatin1String(name))));
        // The waiting macro keeps the event loop running, which the reply needs in order to
        // finish.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestSupport::waitLimitMs);
        const QImage image = QImage::fromData(reply->readAll());
        QVERIFY(!image.isNull());
        // Wrapping name in QByteArray compares the text; comparing the bare pointers would not.
        if (QByteArray(name) == "turnplate.png") {
            // Sector 0 (red) lies right of the top, sector 7 (yellow) left of it.
            const QColor right = image.pixelColor(image.width() / 2 + 40, 60);
            const QColor left = image.pixelColor(image.width() / 2 - 40, 60);
            // Green is what tells the two colours apart, since yellow is high in red as well. The
            // bounds are loose so that small changes of shade still pass.
            QVERIFY(right.red() > 200 && right.green() < 150);
            QVERIFY(left.green() > 180);
        }
        // The caller has to release a finished reply. If a check returns early, the manager, as
        // its parent, deletes it instead.
        reply->deleteLater();
    }
    QNetworkReply *rules = manager.get(QNetworkRequest(QUrl(f->server.baseUrl()
                                                            + QStringLiteral("/functions/lotterydish/lotterydish_intro_20150724.html"))));
    QTRY_VERIFY_WITH_TIMEOUT(rules->isFinished(), TestSupport::waitLimitMs);
    QVERIFY(QString::fromUtf8(rules->readAll()).contains(QStringLiteral("积分抽奖规则")));
    rules->deleteLater();
}

void tst_SandboxLottery::shakesPerDayThenUsedUp()
{
    const qint64 seller = Sandbox::Seed::seller.sellerId;
    const qint64 score = number(store(), QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller });
    qint64 gained = 0;
    for (int i = 1; i <= 3; ++i) {
        const QJsonObject data = shake(*f).value(QStringLiteral("Data")).toObject();
        const int kind = data.value(QStringLiteral("RewardType")).toInt();
        // 0 to 3 are the outcomes of a counted shake; -1 is kept for a refused one.
        QVERIFY(kind >= 0 && kind <= 3);
        QCOMPARE(data.value(QStringLiteral("finish_count")).toInt(), i);
        QCOMPARE(data.value(QStringLiteral("total_count")).toInt(), 3);
        // For type 1 the msg field carries the points won as plain digits. Text that is not a
        // number would convert to 0 and make the balance check below fail.
        if (kind == 1)
            gained += data.value(QStringLiteral("msg")).toString().toLongLong();
    }
    QCOMPARE(number(store(), QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller }), score + gained);
    // Two further shakes show that the refusal repeats and, with the count below, that refused
    // shakes are not recorded.
    for (int i = 0; i < 2; ++i) {
        const QJsonObject data = shake(*f).value(QStringLiteral("Data")).toObject();
        QCOMPARE(data.value(QStringLiteral("RewardType")).toInt(), -1);
    }
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM shake_draws WHERE seller_id = ?"), { seller }), 3);
    // The next Beijing day starts over.
    f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(16, 0), QTimeZone::utc()));
    // Any outcome from 0 up will do, because only the return of the allowance matters here.
    QVERIFY(shake(*f).value(QStringLiteral("Data")).toObject().value(QStringLiteral("RewardType")).toInt() >= 0);
}

void tst_SandboxLottery::shakeWithoutData()
{
    // UPDATE changes nothing if the key has no row, so this relies on the setting being present in
    // a fresh sandbox.
    store().exec(QStringLiteral("UPDATE sandbox_settings SET value = '1001' WHERE key = 'shake_no_data_sellers'"));
    const QJsonObject reply = shake(*f);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // The reply still reports success, but the Data key must be missing, not present and empty.
    QVERIFY(!reply.contains(QStringLiteral("Data")));
    QCOMPARE(number(store(), QStringLiteral("SELECT COUNT(*) FROM shake_draws")), 0);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file,
// not in a header.
MALL_TEST_MAIN(tst_SandboxLottery)
#include "tst_SandboxLottery.moc"
