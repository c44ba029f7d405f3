/*
 * Checks what the two analytics clients record, the first with plain events and the second with
 * labelled ones. With the local backend a started client writes a session entry and then its
 * events to its own log file, which the tests read back through readLog; events sent before the
 * start are dropped. Since the clients, the clock and the files outlive a single test, init gives
 * fresh stores and cleanup drops the clients and restores the clock. The last test puts a
 * TestAnalyticsClient in place and reads its entries from memory.
 */
#include "Platform/AnalyticsClient.h"
#include "TestMain.h"
#include "Platform/LocalAnalyticsClient.h"
#include "Platform/TestAnalyticsClient.h"

#include "Kit/Clock.h"
#include "Kit/Paths.h"

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace Platform;

namespace {
// Reads one JSON object per line. A file that cannot be opened gives an empty list, and the empty
// piece after the last newline is skipped. A line that does not parse still adds an empty map, so
// it counts in size().
QList<QVariantMap> readLog(const QString &path)
{
    QList<QVariantMap> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            entries << QJsonDocument::fromJson(line).toVariant().toMap();
    }
    return entries;
}
} // namespace

class tst_AnalyticsClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Entry counts and the check for an absent log hold only if no earlier test left a file
    // behind.
    void init() { TestSupport::freshStores(); }
    void cleanup()
    {
        // Null drops the current client, so neither a test backend nor a started session carries
        // over into the next test.
        AnalyticsClient::setFirst(nullptr);
        AnalyticsClient::setSecond(nullptr);
        Kit::Clock::useSystemClock();
    }
    void sessionsAndEventsGoToTheLog();
    void eventsBeforeTheSessionAreNotCounted();
    void logMovesAsideWhenLarge();
    void testBackendKeepsEntries();
};

void tst_AnalyticsClient::sessionsAndEventsGoToTheLog()
{
    // Must come before start(), which stamps the session. Every field has a different value, so a
    // swapped one or lost milliseconds would show in 2024-02-03T04:05:06.007Z.
    Kit::Clock::setNow(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6, 7), Qt::UTC));
    AnalyticsClient &first = AnalyticsClient::first();
    // The first client is set up step by step and then started; the second gets key and channel in
    // one startWithAppKey call. Both must end up with a session entry first.
    first.setAppKey(QStringLiteral("sandbox01000000000000000"));
    first.setChannel(QStringLiteral("AppStore"));
    first.setAppVersion(QStringLiteral("1.0.5"));
    first.start();
    first.event(QStringLiteral("GoodsDetail-PickShopping"), { { QStringLiteral("good_id"), QStringLiteral("123") } });
    AnalyticsClient::second().startWithAppKey(QStringLiteral("A1BA13C7DCAF8846544503BE9A28BE30"), QStringLiteral("AppStore"));
    AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"),
                                    { { QStringLiteral("good_id"), QStringLiteral("123") } }, QStringLiteral("PickShopping"));

    const auto *local = qobject_cast<LocalAnalyticsClient *>(&first);
    QVERIFY(local);
    QVERIFY(local->logPath().startsWith(Kit::Paths::cachesFolder()));
    const QList<QVariantMap> log = readLog(local->logPath());
    // One session and one event: the setters write nothing themselves.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).value(QStringLiteral("kind")).toString(), QStringLiteral("session"));
    QCOMPARE(log.at(0).value(QStringLiteral("channel")).toString(), QStringLiteral("AppStore"));
    QCOMPARE(log.at(0).value(QStringLiteral("version")).toString(), QStringLiteral("1.0.5"));
    QCOMPARE(log.at(0).value(QStringLiteral("time")).toString(), QStringLiteral("2024-02-03T04:05:06.007Z"));
    QCOMPARE(log.at(1).value(QStringLiteral("event")).toString(), QStringLiteral("GoodsDetail-PickShopping"));
    QCOMPARE(log.at(1).value(QStringLiteral("attributes")).toMap().value(QStringLiteral("good_id")).toString(), QStringLiteral("123"));
    // An event sent without a label has no such key at all, not an empty one.
    QVERIFY(!log.at(1).contains(QStringLiteral("label")));

    // The second client has its own file; two entries here and two above show that the logs do not
    // mix.
    const QList<QVariantMap> second = readLog(qobject_cast<LocalAnalyticsClient *>(&AnalyticsClient::second())->logPath());
    QCOMPARE(second.size(), 2);
    QCOMPARE(second.at(1).value(QStringLiteral("label")).toString(), QStringLiteral("PickShopping"));
}

void tst_AnalyticsClient::eventsBeforeTheSessionAreNotCounted()
{
    // The edition without a second client never starts it: its events go nowhere.
    AnalyticsClient &second = AnalyticsClient::second();
    second.event(QStringLiteral("GoodsDetail-Discovery"), {}, QStringLiteral("Discovery"));
    QVERIFY(!second.isStarted());
    // Not even an empty file may appear, so the log is created by the first real entry at the
    // earliest.
    QVERIFY(!QFile::exists(qobject_cast<LocalAnalyticsClient *>(&second)->logPath()));
}

void tst_AnalyticsClient::logMovesAsideWhenLarge()
{
    AnalyticsClient &first = AnalyticsClient::first();
    // Needed before the loop, since events of a client that was not started are dropped and the
    // log would never grow.
    first.startWithAppKey(QStringLiteral("k"), QStringLiteral("AppStore"));
    const QString path = qobject_cast<LocalAnalyticsClient *>(&first)->logPath();
    // 300 events of 4000 characters come to more than 1.2 million bytes, enough to pass the limit
    // and move the full log to the ".1" file.
    const QVariantMap big { { QStringLiteral("blob"), QString(4000, QLatin1Char('x')) } };
    for (int i = 0; i < 300; ++i)
        first.event(QStringLiteral("e"), big);
    QVERIFY(QFile::exists(path + QStringLiteral(".1")));
    // The spare 8192 bytes leave room for the entry that crosses the limit, which is a little over
    // 4000 bytes here.
    QVERIFY(QFileInfo(path).size() <= LocalAnalyticsClient::maxLogBytes + 8192);
    // After the move the current file must still receive events and hold readable entries.
    QVERIFY(!readLog(path).isEmpty());
}

void tst_AnalyticsClient::testBackendKeepsEntries()
{
    auto *test = new TestAnalyticsClient(QStringLiteral("first"));
    // Ownership passes to the analytics slot; the raw pointer is good for reading until cleanup.
    AnalyticsClient::setFirst(std::unique_ptr<AnalyticsClient>(test));
    AnalyticsClient::first().event(QStringLiteral("early"));
    AnalyticsClient::first().startWithAppKey(QStringLiteral("k"), QStringLiteral("AppStore"));
    AnalyticsClient::first().event(QStringLiteral("GoodsDetail-Discovery"), { { QStringLiteral("good_id"), QStringLiteral("5") } });
    // "early" came before the start and is dropped, which leaves the session and one event;
    // events() leaves the session out and so has one.
    QCOMPARE(test->entries().size(), 2);
    QCOMPARE(test->events().size(), 1);
    QCOMPARE(test->events().first().value(QStringLiteral("event")).toString(), QStringLiteral("GoodsDetail-Discovery"));
}

MALL_TEST_MAIN(tst_AnalyticsClient)
#include "tst_AnalyticsClient.moc"
