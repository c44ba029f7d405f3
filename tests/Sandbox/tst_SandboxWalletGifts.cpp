// The sandbox's gift account: its figures from the wallet and the ledger, the quota packs page
// by page and received once, and the gift statement that adds up to the gift balance.
#include "SandboxHelpers.h"
#include "TestMain.h"
#include "sandbox/GiftSeedAccounts.h"

#include "sandbox/Store.h"

#include <QJsonArray>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// The parameters come by value, so adding the action and seller changes only this copy. A
// seller_id the caller has set is kept; otherwise the account's own is used, so the id sent and
// the account signed in agree by default. The whole reply comes back, and each test picks Code,
// Message or Data from it.
QJsonObject giftCall(Fixture &f, const QString &action, QJsonObject params,
                     const Sandbox::SeedAccount &account = Seed::giftSeller)
{
    params.insert(QStringLiteral("ActivityAction"), action);
    if (!params.contains(QStringLiteral("seller_id")))
        params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), params, account).reply();
}

// Reads one figure straight from the store, past the service, so a reply can be checked against
// the tables. Amounts there are in fen, 100 to the yuan, while replies give yuan. A NULL, such as
// SUM over no rows, comes out as 0.
qint64 giftFen(Fixture &f, const QString &sql, const QVariantList &args = {})
{
    return f.server.store().value(sql, args).toLongLong();
}

} // namespace

// The tests share nothing but the fixture pointer, which is filled anew for each run, so a pack
// received in one test is still waiting in the next.
class tst_SandboxWalletGifts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and, where there is a _data slot, before each
    // of its rows.
    void init()
    {
        f = std::make_unique<Fixture>();
        // Seeded at noon of 2026-12-17 in Beijing: packs ending in the months after it can be
        // received, those of the months before not.
        f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
        // The reset has to follow setNow(), since the seeding counts its dates from the server's
        // clock. 04:00 UTC is 12:00 in Beijing.
        QVERIFY(f->server.reset());
    }
    void cleanup() { f.reset(); }
    void accountFigures_data();
    void accountFigures();
    void packsPageByPage();
    void receivingMovesQuotaOnce();
    void receiveRefusals_data();
    void receiveRefusals();
    void statementAddsUpToTheGiftBalance();

private:
    std::unique_ptr<Fixture> f;
};

// Amounts are in yuan. The cumulative figure is what is left plus what was used: 22.50 + 5.00 =
// 27.50 in the first row, 5.00 + 0.00 = 5.00 in the last.
void tst_SandboxWalletGifts::accountFigures_data()
{
    QTest::addColumn<qint64>("seller");
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<double>("giving");
    QTest::addColumn<double>("cumulative");
    QTest::addColumn<double>("used");
    QTest::addColumn<int>("packs");
    QTest::newRow("gifts and a notice") << qint64(1085) << QJsonValue(QStringLiteral("赠送余额可抵扣提现手续费，也可随提现额度一并提现；提现额度包需在领取有效期内领取，过期作废。"))
                                        << 22.5 << 27.5 << 5.0 << 13;
    QTest::newRow("empty notice") << qint64(1086) << QJsonValue(QString()) << 0.0 << 0.0 << 0.0 << 1;
    // A default QJsonValue is JSON null, which does not compare equal to a string, so this row and
    // the one above ask for different replies.
    QTest::newRow("no notice") << qint64(1001) << QJsonValue() << 5.0 << 5.0 << 0.0 << 0;
}

void tst_SandboxWalletGifts::accountFigures()
{
    QFETCH(qint64, seller);
    // Ids other than 1085 and 1086 fall through to Seed::seller, which serves the 1001 row. A row
    // for a further seller needs its own branch here, or it would be asked under the wrong
    // account.
    const Sandbox::SeedAccount account = seller == 1085 ? Seed::giftSeller : seller == 1086 ? Seed::giftSellerNoNotice : Seed::seller;
    const QJsonObject reply = giftCall(*f, QStringLiteral("get_giving"), {}, account);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    QTEST(data.value(QStringLiteral("giving_text")), "text");
    // The key has to be present even for the seller whose notice is null.
    QVERIFY(data.contains(QStringLiteral("giving_text")));
    QTEST(data.value(QStringLiteral("giving_amount")).toDouble(), "giving");
    QTEST(data.value(QStringLiteral("cumulative_amount")).toDouble(), "cumulative");
    QTEST(data.value(QStringLiteral("used_amount")).toDouble(), "used");
    QTEST(data.value(QStringLiteral("limit_count")).toInt(), "packs");
    // The usable quota is the overview's figure.
    const QJsonObject overview = f->asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                             { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_overview") },
                                               { QStringLiteral("seller_id"), seller } },
                                             account)
                                     .reply();
    // No number is fixed in the table for this one: both services are asked, and their answers
    // have to match as JSON values.
    QCOMPARE(data.value(QStringLiteral("used_limit")),
             overview.value(QStringLiteral("Data")).toObject().value(QStringLiteral("limit_amount")));
}

void tst_SandboxWalletGifts::packsPageByPage()
{
    // Pages count from 1 and hold ten packs, so the 13 packs of accountFigures come as 10, 3 and
    // 0. A page past the end is an empty list and not an error.
    const QJsonArray first = giftCall(*f, QStringLiteral("get_limit"), { { QStringLiteral("offset_id"), 1 } })
                                 .value(QStringLiteral("Data")).toArray();
    const QJsonArray second = giftCall(*f, QStringLiteral("get_limit"), { { QStringLiteral("offset_id"), 2 } })
                                  .value(QStringLiteral("Data")).toArray();
    const QJsonArray third = giftCall(*f, QStringLiteral("get_limit"), { { QStringLiteral("offset_id"), 3 } })
                                 .value(QStringLiteral("Data")).toArray();
    QCOMPARE(first.size(), 10);
    QCOMPARE(second.size(), 3);
    QVERIFY(third.isEmpty());
    const QJsonObject pack = first.at(0).toObject();
    QCOMPARE(pack.value(QStringLiteral("lid")).toInteger(), 820101);
    QCOMPARE(pack.value(QStringLiteral("amount")).toDouble(), 5.0);
    // It ends on the last day of the eleventh month after the sandbox's, 2027-11-30 00:00 in
    // Beijing, and is filed under that month.
    QCOMPARE(pack.value(QStringLiteral("month")).toInt(), 11);
    // Midnight in Beijing is 16:00 UTC of the day before, so the expected value is 1827504000000.
    // Taking midnight in UTC would be off by 28800000 ms.
    const qint64 ms = QDateTime(QDate(2027, 11, 30), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    QCOMPARE(pack.value(QStringLiteral("end_date")).toString(), QStringLiteral("/Date(%1)/").arg(ms));
    // The pack filed under no month comes without one.
    QVERIFY(!second.at(1).toObject().contains(QStringLiteral("month")));
    // Index 1 of the second page is the twelfth pack in the list.
    QCOMPARE(second.at(1).toObject().value(QStringLiteral("lid")).toInteger(), 820112);
}

void tst_SandboxWalletGifts::receivingMovesQuotaOnce()
{
    const QString limitOf = QStringLiteral("SELECT limit_amount FROM wallets WHERE seller_id = 1085");
    // Taken before the call, so that the checks below measure the change: a pack of 5.00 yuan adds
    // 500 fen.
    const qint64 before = giftFen(*f, limitOf);
    const QJsonObject first = giftCall(*f, QStringLiteral("receive_limit"), { { QStringLiteral("lid"), 820101 } });
    QCOMPARE(first.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(giftFen(*f, limitOf), before + 500);
    // State 1 marks the pack as received; wallet, pack and ledger all have to change in the one
    // call.
    QCOMPARE(giftFen(*f, QStringLiteral("SELECT state FROM limit_packs WHERE lid = 820101")), 1);
    // The seeded quota of 8.00 and the pack's 5.00.
    QCOMPARE(giftFen(*f, QStringLiteral("SELECT SUM(fen) FROM money_flows WHERE seller_id = 1085 AND account = 'limit'")), 800 + 500);
    // The same lid again: the refusal has to name the reason and leave the wallet at the sum
    // reached by the first call.
    const QJsonObject second = giftCall(*f, QStringLiteral("receive_limit"), { { QStringLiteral("lid"), 820101 } });
    QVERIFY(second.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(second.value(QStringLiteral("Message")).toString(), QStringLiteral("该额度包已领取"));
    QCOMPARE(giftFen(*f, limitOf), before + 500);
    // The overview's quota and the gift account's usable quota follow.
    const QJsonObject account = giftCall(*f, QStringLiteral("get_giving"), {});
    // 1300 fen in the ledger, shown in yuan.
    QCOMPARE(account.value(QStringLiteral("Data")).toObject().value(QStringLiteral("used_limit")).toDouble(), 13.0);
}

// A received and a used pack share one message. A pack of another seller gets the same answer as a
// lid that does not exist, so the reply does not reveal that it is there.
void tst_SandboxWalletGifts::receiveRefusals_data()
{
    QTest::addColumn<qint64>("lid");
    QTest::addColumn<QString>("message");
    QTest::newRow("received already") << qint64(820103) << "该额度包已领取";
    QTest::newRow("used") << qint64(820104) << "该额度包已领取";
    QTest::newRow("past its last day") << qint64(820105) << "该额度包已过期";
    QTest::newRow("another seller's") << qint64(820114) << "额度包不存在";
    QTest::newRow("no such pack") << qint64(1) << "额度包不存在";
}

void tst_SandboxWalletGifts::receiveRefusals()
{
    QFETCH(qint64, lid);
    // The three snapshots run over all sellers, because a refused lid may belong to someone else's
    // account.
    const qint64 flows = giftFen(*f, QStringLiteral("SELECT COUNT(*) FROM money_flows"));
    const qint64 limit = giftFen(*f, QStringLiteral("SELECT SUM(limit_amount) FROM wallets"));
    // Weighting by lid shows changes that would cancel out in a plain sum: if one pack went from 0
    // to 1 and another from 1 to 0, SUM(state) would stay the same, while this sum moves by the
    // difference of their lids.
    const qint64 states = giftFen(*f, QStringLiteral("SELECT SUM(state * lid) FROM limit_packs"));
    const QJsonObject reply = giftCall(*f, QStringLiteral("receive_limit"), { { QStringLiteral("lid"), lid } });
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QTEST(reply.value(QStringLiteral("Message")).toString(), "message");
    QCOMPARE(giftFen(*f, QStringLiteral("SELECT COUNT(*) FROM money_flows")), flows);
    QCOMPARE(giftFen(*f, QStringLiteral("SELECT SUM(limit_amount) FROM wallets")), limit);
    QCOMPARE(giftFen(*f, QStringLiteral("SELECT SUM(state * lid) FROM limit_packs")), states);
}

void tst_SandboxWalletGifts::statementAddsUpToTheGiftBalance()
{
    QJsonArray all;
    // The loop has no end of its own: it stops at the first empty page. With 14 rows the pages
    // hold 10, 4 and 0, so it leaves at page 3.
    for (int page = 1;; ++page) {
        const QJsonObject reply = giftCall(*f, QStringLiteral("get_giving_water"), { { QStringLiteral("offset_id"), page } });
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        const QJsonArray rows = reply.value(QStringLiteral("Data")).toArray();
        QVERIFY(rows.size() <= 10);
        if (rows.isEmpty())
            break;
        for (const QJsonValue &row : rows)
            all.append(row);
        // Stops the test if the server keeps returning rows whatever the page number, which would
        // otherwise loop forever.
        QVERIFY(page < 10);
    }
    QCOMPARE(all.size(), 14);
    qint64 fen = 0;
    QSet<int> months;
    for (const QJsonValue &row : all) {
        // Each row is rounded to whole fen before adding. In doubles 0.29 * 100 is
        // 28.999999999999996, which a plain cast would cut to 28.
        fen += qRound64(row.toObject().value(QStringLiteral("amount")).toDouble() * 100);
        months.insert(row.toObject().value(QStringLiteral("month")).toInt());
    }
    // For 1085 the balance is 2250 fen, less than the 27.50 yuan ever given, so spent gifts have
    // to come as negative amounts.
    QCOMPARE(fen, giftFen(*f, QStringLiteral("SELECT giving_amount FROM wallets WHERE seller_id = 1085")));
    // 14 rows over 13 different months leave just one month shared by two rows.
    QCOMPARE(months.size(), 13);
    QVERIFY(months.contains(13));
    // Newest first; an incoming gift carries the order number "0", a spent one its order.
    QCOMPARE(all.at(0).toObject().value(QStringLiteral("Id")).toInteger(), 820013);
    // The order number has to be text: toString() on a JSON number 0 would give an empty string.
    QCOMPARE(all.at(0).toObject().value(QStringLiteral("orderno")).toString(), QStringLiteral("0"));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included here, after
// the class.
MALL_TEST_MAIN(tst_SandboxWalletGifts)
#include "tst_SandboxWalletGifts.moc"
