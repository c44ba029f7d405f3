// Whether a reported payment reached the mall: asked now and every 2 s, at most five times more,
// no more once the mall says paid, and nothing once its page is gone. Time runs on Kit::Clock.
#include "TestMain.h"

#include "Common/PaidCheck.h"
#include "Kit/Clock.h"
#include "Kit/Timer.h"

#include <QTest>

#include <memory>

class tst_PaidCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void asksSo_data();
    void asksSo();
    void startingTwiceAsksOnce();
};

void tst_PaidCheck::init()
{
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC));
}

void tst_PaidCheck::cleanup()
{
    Kit::Clock::useSystemClock();
}

void tst_PaidCheck::asksSo_data()
{
    QTest::addColumn<int>("paidAt");      // the question whose answer is paid; 0: none is
    QTest::addColumn<int>("answerAfter"); // ms from a question to its answer
    QTest::addColumn<int>("goneAfter");   // the page goes once this many were asked; 0: it stays
    QTest::addColumn<QList<int>>("asked"); // ms from the start of each question
    QTest::addColumn<bool>("paid");
    const QList<int> all { 0, 2000, 4000, 6000, 8000, 10000 };
    QTest::newRow("never paid: now and five more") << 0 << 0 << 0 << all << false;
    QTest::newRow("paid at once: no more") << 1 << 0 << 0 << QList<int> { 0 } << true;
    QTest::newRow("paid at the third") << 3 << 0 << 0 << QList<int> { 0, 2000, 4000 } << true;
    QTest::newRow("paid at the last") << 6 << 0 << 0 << all << true;
    QTest::newRow("slow answers, paid at the second") << 2 << 1500 << 0 << QList<int> { 0, 2000 } << true;
    // A slow answer that says paid after the next question went: the count stops there.
    QTest::newRow("answers slower than the questions") << 1 << 2500 << 0 << QList<int> { 0, 2000 } << true;
    QTest::newRow("page gone after the second: nothing more, its answer unheard")
        << 2 << 1000 << 2 << QList<int> { 0, 2000 } << false;
    QTest::newRow("page gone after the first, never paid") << 0 << 0 << 1 << QList<int> { 0 } << false;
}

void tst_PaidCheck::asksSo()
{
    QFETCH(int, paidAt);
    QFETCH(int, answerAfter);
    QFETCH(int, goneAfter);
    QFETCH(QList<int>, asked);
    QFETCH(bool, paid);

    const qint64 start = Kit::Clock::msecsSinceEpoch();
    QList<int> times;
    int paidCalls = 0;
    auto page = std::make_unique<QObject>();
    auto *check = new PaidCheck(
        page.get(),
        [&](std::function<void(bool)> heard) {
            times << int(Kit::Clock::msecsSinceEpoch() - start);
            const bool isPaid = paidAt > 0 && times.size() >= paidAt;
            if (answerAfter == 0)
                heard(isPaid);
            else
                Kit::Timer::singleShot(answerAfter, nullptr, [heard, isPaid] { heard(isPaid); });
        },
        [&paidCalls] { ++paidCalls; });
    check->start();
    for (int t = 0; t < 30; ++t) {
        if (page && goneAfter > 0 && times.size() >= goneAfter)
            page.reset();
        Kit::Clock::advance(500);
    }
    QCOMPARE(times, asked);
    QCOMPARE(paidCalls, paid ? 1 : 0);
    if (page) {
        QCOMPARE(check->isPaid(), paid);
        QVERIFY(!check->isChecking());
    }
}

void tst_PaidCheck::startingTwiceAsksOnce()
{
    int asks = 0;
    QObject page;
    auto *check = new PaidCheck(&page, [&asks](std::function<void(bool)> heard) { ++asks; heard(false); }, nullptr);
    check->start();
    check->start();
    QCOMPARE(asks, 1);
    Kit::Clock::advance(PaidCheck::intervalMs);
    QCOMPARE(asks, 2);
}

MALL_TEST_MAIN(tst_PaidCheck)
#include "tst_PaidCheck.moc"
