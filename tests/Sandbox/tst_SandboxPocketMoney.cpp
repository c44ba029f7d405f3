// The sandbox's pocket money as the pocket-money pages use it: the daily grab event on the
// sandbox clock in each of its states, the server alone paying once per event through the
// ledger, and the account and statement that follow the ledger and add up.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonArray>
#include <QTimeZone>

using namespace SandboxTest;

namespace {

// Sends one pocket-money request as the seeded seller and returns the whole reply body, so that a
// test can read the Code as well as the Data. The action and both ids are inserted after the
// caller's params and replace entries with the same keys; params is taken by value, so the
// caller's object stays unchanged.
QJsonObject pocketCall(Fixture &f, const QString &action, QJsonObject params = {})
{
    params.insert(QStringLiteral("VirtualAction"), action);
    params.insert(QStringLiteral("seller_id"), Sandbox::Seed::seller.sellerId);
    params.insert(QStringLiteral("user_id"), Sandbox::Seed::seller.sellerId);
    return f.asSeller(QStringLiteral("VirtualService"), QStringLiteral("VirtualMain"), params).reply();
}

// A Data that is missing, null or not an object becomes an empty object here, and lookups in it
// then read as false, 0 or an empty string.
QJsonObject dataOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("Data")).toObject();
}

// Money arrives in yuan as a JSON number and is compared in whole fen. It is rounded, not
// truncated, because a product such as 19.99 * 100 comes out just below 1999 in floating point. A
// value that is not a JSON number, even "12.34" as text, gives 0.
qint64 fenOf(const QJsonValue &yuan)
{
    return qRound64(yuan.toDouble() * 100);
}

// Sets the server's clock from a Beijing wall-clock time, whatever the time zone of the machine
// that runs the test.
void setBeijing(Fixture &f, const QString &text)
{
    QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    // Keeps the parsed date and time and only says which zone they belong to, here UTC+8. So
    // "2016-06-01 20:00" reaches the server as 12:00 UTC.
    at.setTimeZone(QTimeZone(8 * 3600));
    f.server.setNow(at.toUTC());
}

// Takes the digits between the first pair of parentheses, so "/Date(1000)/" gives 1000. Text that
// does not parse as a whole number gives 0.
qint64 millisOf(const QString &date)
{
    return date.mid(date.indexOf(QLatin1Char('(')) + 1, date.indexOf(QLatin1Char(')')) - date.indexOf(QLatin1Char('(')) - 1).toLongLong();
}

} // namespace

class tst_SandboxPocketMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and, in a data-driven test, around
    // each row. Every case therefore starts with a new fixture, and neither the clock nor a paid
    // grab carries over into the next one.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }
    void eventStates_data();
    void eventStates();
    void grabPaysOncePerEvent();
    void statementAddsUpToTheAccount();
    void latestGrabsAndRules();

private:
    std::unique_ptr<Fixture> f;
};

// The rows walk through one day around an event that runs from 20:00 to 21:00. The start is
// inclusive and the end exclusive: 20:00 is already open and 21:00 is already over.
void tst_SandboxPocketMoney::eventStates_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("isRob");
    QTest::addColumn<qint64>("secondsToBegin");
    // Twelve hours lie between 08:00 and 20:00, so 43200 seconds are left.
    QTest::newRow("morning: waits") << "2016-06-01 08:00" << 5 << qint64(12 * 3600);
    QTest::newRow("just open") << "2016-06-01 20:00" << 0 << qint64(0);
    // While the event is open its begin date stays today's, so the difference turns negative:
    // -3540 seconds at 20:59.
    QTest::newRow("open") << "2016-06-01 20:59" << 0 << qint64(-59 * 60);
    // Once the event is over the begin date moves to the next day: from 21:00 to 20:00 is 23
    // hours.
    QTest::newRow("over: next day's") << "2016-06-01 21:00" << 6 << qint64(23 * 3600);
}

// Checks the state for a seller who has not grabbed yet; the state after a grab is covered by
// grabPaysOncePerEvent.
void tst_SandboxPocketMoney::eventStates()
{
    QFETCH(QString, now);
    setBeijing(*f, now);
    const QJsonObject reply = pocketCall(*f, QStringLiteral("rob_log"));
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject data = dataOf(reply);
    QTEST(data.value(QStringLiteral("isRob")).toInt(), "isRob");
    const qint64 begin = millisOf(data.value(QStringLiteral("begin_date")).toString());
    const qint64 nowMs = millisOf(data.value(QStringLiteral("now_date")).toString());
    // Both dates come from the same reply, so the difference shows that the server counts from the
    // sandbox clock and not from real time.
    QTEST((begin - nowMs) / 1000, "secondsToBegin");
    QCOMPARE(data.value(QStringLiteral("valid_time")).toInt(), 10);
    QCOMPARE(data.value(QStringLiteral("valid_num")).toInt(), 5);
    // The seller's amounts before any grab, 12.34 and 128.50 yuan. The 1234 is the base to which
    // grabPaysOncePerEvent adds the prize.
    QCOMPARE(fenOf(data.value(QStringLiteral("virtual_amount"))), qint64(1234));
    QCOMPARE(fenOf(data.value(QStringLiteral("balance"))), qint64(12850));
}

// Follows one seller through the minute before the event, the winning grab, a repeat in the same
// event and the event of the next day. The order matters, as each step relies on what the earlier
// ones left in the store.
void tst_SandboxPocketMoney::grabPaysOncePerEvent()
{
    // Before the event nothing is paid.
    setBeijing(*f, QStringLiteral("2016-06-01 19:59"));
    QCOMPARE(dataOf(pocketCall(*f, QStringLiteral("rob_virtual"))).value(QStringLiteral("isGet")).toBool(), false);

    setBeijing(*f, QStringLiteral("2016-06-01 20:05"));
    const QJsonObject won = dataOf(pocketCall(*f, QStringLiteral("rob_virtual")));
    QVERIFY(won.value(QStringLiteral("isGet")).toBool());
    // The prize is read from the reply instead of being fixed here, and the later sums are built
    // on it. With a prize of 50 fen the three amounts below would be 1284, 1184 and 1634.
    const qint64 prize = fenOf(won.value(QStringLiteral("result")));
    QVERIFY(prize > 0);
    // A repeat gets nothing and changes nothing; the event now shows the grab as done.
    QCOMPARE(dataOf(pocketCall(*f, QStringLiteral("rob_virtual"))).value(QStringLiteral("isGet")).toBool(), false);
    const QJsonObject log = dataOf(pocketCall(*f, QStringLiteral("rob_log")));
    QCOMPARE(log.value(QStringLiteral("isRob")).toInt(), 1);
    QCOMPARE(fenOf(log.value(QStringLiteral("virtual_amount"))), 1234 + prize);
    const QJsonObject account = dataOf(pocketCall(*f, QStringLiteral("get_virtual_water"), { { QStringLiteral("offset_id"), 1 } }));
    // The usable amount starts 100 fen below the virtual amount of 1234, yet both must rise by
    // exactly one prize, which also shows that the repeat paid nothing.
    QCOMPARE(fenOf(account.value(QStringLiteral("usableVirtual"))), 1134 + prize);
    QCOMPARE(fenOf(account.value(QStringLiteral("cumulativeVirtual"))), 1584 + prize);

    // The next day's event pays again.
    setBeijing(*f, QStringLiteral("2016-06-02 20:30"));
    QVERIFY(dataOf(pocketCall(*f, QStringLiteral("rob_virtual"))).value(QStringLiteral("isGet")).toBool());
    // Two paid grabs make two rows, so neither the early attempt nor the repeat may leave one
    // behind.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_grabs WHERE seller_id = 1001")).toInt(), 2);
}

// Adds up the statement page by page and compares the sum with the account as the server reports
// it and with the wallet row in the store. The grab at the start makes sure that a fresh payment
// is part of the sum.
void tst_SandboxPocketMoney::statementAddsUpToTheAccount()
{
    setBeijing(*f, QStringLiteral("2016-06-01 20:10"));
    pocketCall(*f, QStringLiteral("rob_virtual"));
    pocketCall(*f, QStringLiteral("set_read_water"), { { QStringLiteral("type"), 1 } });
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_reads WHERE seller_id = 1001 AND type = 1")).toInt(), 1);
    qint64 sum = 0;
    int entries = 0;
    // An empty page ends the statement. The limit of nine pages keeps the loop finite even if the
    // server went on sending entries.
    for (int page = 1; page < 10; ++page) {
        const QJsonArray list = dataOf(pocketCall(*f, QStringLiteral("get_virtual_water_bill"), { { QStringLiteral("offset_id"), page } }))
                                    .value(QStringLiteral("virtualList"))
                                    .toArray();
        if (list.isEmpty())
            break;
        QVERIFY(list.size() <= 10);
        for (const QJsonValue &entry : list)
            sum += fenOf(entry.toObject().value(QStringLiteral("amount")));
        entries += list.size();
    }
    // The grab just made is among the 13 entries. With full pages of 10 they fill page 1, leave 3
    // for page 2, and page 3 ends the loop.
    QCOMPARE(entries, 13);
    const QJsonObject account = dataOf(pocketCall(*f, QStringLiteral("get_virtual_water"), { { QStringLiteral("offset_id"), 1 } }));
    // Frozen money is still part of the statement, so usable and frozen have to be added before
    // comparing.
    QCOMPARE(sum, fenOf(account.value(QStringLiteral("usableVirtual"))) + fenOf(account.value(QStringLiteral("frozenVirtual"))));
    // The wallet column holds fen, so it is compared without going through fenOf.
    QCOMPARE(sum, f->server.store().value(QStringLiteral("SELECT virtual_amount FROM wallets WHERE seller_id = 1001")).toLongLong());
}

void tst_SandboxPocketMoney::latestGrabsAndRules()
{
    // The seeded grabs are of the last days; tonight's event comes after them.
    Sandbox::Store &store = f->server.store();
    // event_day is ISO text, whose alphabetical order is also date order, so MAX finds the latest
    // day.
    const QString lastDay = store.value(QStringLiteral("SELECT MAX(event_day) FROM pocket_money_grabs")).toString();
    // Counted over all sellers and before the new grab, because the list below also covers all
    // sellers and must grow by exactly one.
    const int seeded = store.value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_grabs")).toInt();
    QVERIFY(seeded > 0);
    setBeijing(*f, QDate::fromString(lastDay, Qt::ISODate).addDays(1).toString(Qt::ISODate) + QStringLiteral(" 20:10"));
    QVERIFY(dataOf(pocketCall(*f, QStringLiteral("rob_virtual"))).value(QStringLiteral("isGet")).toBool());
    const QJsonObject log = dataOf(pocketCall(*f, QStringLiteral("rob_log")));
    const QJsonArray latest = log.value(QStringLiteral("log_list")).toArray();
    // The grab just made leads, with the seller's name and its amount in yuan.
    QCOMPARE(latest.size(), qMin(seeded + 1, 20));
    // The size check above guarantees an entry here: at least one grab was seeded and one was just
    // made.
    const QJsonObject first = latest.first().toObject();
    QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("小李优选"));
    QVERIFY(fenOf(first.value(QStringLiteral("amount"))) > 0);
    // The oldest grab closes the list.
    const qint64 oldestFen = store.value(QStringLiteral("SELECT fen FROM pocket_money_grabs ORDER BY grabbed_at, seller_id DESC LIMIT 1"))
                                 .toLongLong();
    // This holds as long as the list is not cut at 20 entries, that is with at most 19 seeded
    // grabs; with more, the oldest one would drop off the end. On equal times the query takes the
    // highest seller_id as the oldest.
    QCOMPARE(fenOf(latest.last().toObject().value(QStringLiteral("amount"))), oldestFen);
    QVERIFY(log.value(QStringLiteral("rules")).toString().startsWith(QStringLiteral("1. ")));
    // An event whose rules are empty.
    f->server.store().exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES ('pocket_grab_rules', '')"));
    const QJsonValue rules = dataOf(pocketCall(*f, QStringLiteral("rob_log"))).value(QStringLiteral("rules"));
    // An empty text has to arrive as a string. A missing or null value would also turn into an
    // empty string in the next check, so the type is tested first.
    QVERIFY(rules.isString());
    QVERIFY(rules.toString().isEmpty());
}

MALL_TEST_GUILESS_MAIN(tst_SandboxPocketMoney)
#include "tst_SandboxPocketMoney.moc"
