// The stored platform-notice list with 60 cards loaded (page 1 and nine load-more steps from
// the local table; pictures, HTML content and action lines mixed). Every scroll step through
// all cards (layout, the cards that come into sight built, their content laid out and fitted,
// the rows re-measured, the frame drawn) must fit a 60 Hz frame (16.7 ms).
//
//   build/bin/bench_stored_messages
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/PlatformInformView.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// Both the number of rows saved and the size the page must reach before the timing starts, so the
// two can't drift apart.
constexpr int kStoredCards = 60;

double storedBenchMs(qint64 ns)
{
    return ns / 1e6;
}

} // namespace

class bench_stored_messages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollsThroughSixtyCards();

private:
    // Made in initTestCase() and shared with the test, whose page is shown in its root. It is
    // released in cleanupTestCase(), after the last test function.
    std::unique_ptr<TestSupport::RootWindow> window;
};

void bench_stored_messages::initTestCase()
{
    TestSupport::freshStores();
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1195;
    // The seller's number is the one every stored row below carries as its account, 1195. Change
    // the two together.
    Singleton::shareInstance()->sellerInfo = info;
    QVERIFY(MessageBaseInfo::createDataTable());
    for (int i = 0; i < kStoredCards; ++i) {
        QJsonObject body { { "title", QStringLiteral("平台公告 %1").arg(i) } };
        // The three conditions mix the cards in a pattern that repeats every 12 rows: 20 of the 60
        // have a picture, 45 have content and 30 have an action line. The second paragraph is one
        // character repeated 1 to 6 times, so row 4 gets five of them.
        if (i % 3 == 0)
            body["imgurl"] = QStringLiteral("http://127.0.0.1:1/notice-%1.png").arg(i);
        if (i % 4 != 3)
            body["content"] = QStringLiteral("<p>第 %1 条：系统将于今晚 23:00 维护。</p><p>%2</p>").arg(i).arg(QString(i % 6 + 1, QChar(0x597D)));
        if (i % 2 == 0)
            body["action"] = QStringLiteral("查看详情");
        MessageBaseInfo r;
        r.messgeID = QString::number(1040000 + i);
        r.account = QStringLiteral("1195");
        r.type = 2;
        // The modulo keeps the day within 1 to 28 and the hour within 0 to 23, both padded to two
        // digits: row 30 gets day 03 and hour 06. No two of the 60 rows share a time, but times
        // don't rise with the row number, as the day starts over at row 28.
        r.timestamp = QStringLiteral("2026-12-%1 %2:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 24, 2, 10, QLatin1Char('0'));
        r.message = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
        QVERIFY(MessageBaseInfo::saveMessage(r));
    }
}

void bench_stored_messages::cleanupTestCase()
{
    window.reset();
}

void bench_stored_messages::scrollsThroughSixtyCards()
{
    auto *page = new PlatformInformView(Kit::Screen::bounds(), 1);
    page->setTitleName(QStringLiteral("平台消息"));
    page->present(window->root());
    // Reaching the count is the only way out of this loop, so the rows saved in initTestCase()
    // must be there first. The comparison after it catches a page that went past the count.
    while (page->messages().size() < kStoredCards)
        page->refreshViewBeginRefreshing(false);
    QCOMPARE(page->messages().size(), kStoredCards);
    Kit::TableView *table = page->remotePushListTabView;
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    // A warm first frame: what the load left queued runs before the first step.
    QVERIFY(TestSupport::runQueued());
    {
        // The block closes this painter before the steps open their own, since an image takes one
        // active painter at a time.
        QPainter p(&frame);
        page->render(&p);
    }
    QList<qint64> steps;
    QElapsedTimer timer;
    int step = 0;
    // The end is asked for again at each step because rows are measured anew while scrolling,
    // which can change the height of the content.
    for (double y = 0; y <= table->maximumContentOffset().y(); y += 12, ++step) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        QCoreApplication::processEvents();
        // processEvents() alone can leave deferred deletes waiting when no event loop runs.
        // Sending them here charges each step for the widgets it discards instead of letting them
        // pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPainter p(&frame);
        page->render(&p);
        steps.append(timer.nsecsElapsed());
    }
    QList<qint64> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const auto overFrame = std::count_if(steps.cbegin(), steps.cend(), [](qint64 ns) { return ns > 16'700'000; });
    qInfo("%d scroll steps over %.0f pt: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, %d over a frame",
          step, table->maximumContentOffset().y(), storedBenchMs(sorted.at(sorted.size() / 2)),
          storedBenchMs(sorted.at(sorted.size() * 99 / 100)), storedBenchMs(sorted.last()), int(overFrame));
    // More than 60 steps of 12 points means the list scrolled at least 720 points. A list laid out
    // too short would otherwise pass after a few cheap steps.
    QVERIFY(step > kStoredCards);
    // Stricter than the percentiles printed above: a single step over 16.7 ms fails the run.
    QCOMPARE(int(overFrame), 0);
}

QTEST_MAIN(bench_stored_messages)
#include "bench_stored_messages.moc"
