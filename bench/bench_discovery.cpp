// The discovery feed with a reply of 1,000 entries (half goods rows, half articles), rows built
// anew as the page does: the reply decoded and applied, the list reloaded and the screen drawn
// (on a page already on screen), and one scroll step with its drawing; each must fit a 60 Hz
// frame (16.7 ms).
//
//   build/bin/bench_discovery
#include "Home/ActivitiesView.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyDecoder.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>

namespace {

// Entries alternate: an even i gives an article with typeid 0, an odd i a goods row with typeid 5,
// so a count of 1000 makes 500 of each. The three goods with img_type 1 to 3 come on top of count,
// and the page's list is expected to leave them out: replyToDrawnPage checks for exactly 1000
// rows.
QVariant benchDiscoveryReply(int count)
{
    QJsonArray goods;
    QJsonArray articles;
    for (int i = 1; i <= 3; ++i)
        goods.append(QJsonObject { { "Id", 980900 + i }, { "img_type", i }, { "typeid", 2 }, { "imgurl", QString() } });
    for (int i = 0; i < count; ++i) {
        // For i = 7 this gives Id 981007, typeid 5, like_times 7, isLike 0 and a create_time
        // 420,000 ms (seven minutes) after that of entry 0. like_times wraps round after 39.
        QJsonObject entry { { "Id", 981000 + i },
                            { "typeid", i % 2 == 0 ? 0 : 5 },
                            { "img_type", 4 },
                            { "name", QStringLiteral("发现 %1").arg(i) },
                            { "desc", QStringLiteral("一段不长的介绍文字，第 %1 条").arg(i) },
                            { "imgurl", QString() },
                            { "like_times", i % 40 },
                            { "isLike", i % 3 == 0 ? 1 : 0 },
                            { "has_store", 1 },
                            { "create_time", QStringLiteral("/Date(%1)/").arg(1830254400000LL + i * 60000LL) } };
        (i % 2 == 0 ? articles : goods).append(entry);
    }
    const QJsonObject reply { { "Code", "0000" },
                              { "Message", "成功" },
                              { "Data", QJsonObject { { "goods", goods }, { "articles", articles },
                                                      { "noticeShow", QJsonObject { { "show_time", 0 } } } } } };
    return QJsonDocument(reply).toVariant();
}

} // namespace

class bench_discovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without this, a running animation could leave the page part-way through a change while a
        // frame is timed.
        Kit::setAnimationsFinishAtOnce(true);
        // The value comes first and the key second. It is set here so that it is in place before
        // either test creates its page.
        Kit::defaults().setObject(0, QStringLiteral("seller_type"));
    }
    void replyToDrawnPage();
    void scrollStep();
};

// The reply is built once, outside the clock. Each round then decodes that same reply, feeds the
// result to the same page and draws it.
void bench_discovery::replyToDrawnPage()
{
    TestSupport::RootWindow w;
    auto *page = new ActivitiesView(Kit::Screen::bounds());
    w.root()->addSubview(page);
    const QVariant reply = benchDiscoveryReply(1000);
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    // One untimed round takes the first-time costs, so the 20 measured rounds start from a page
    // that already holds a list.
    page->feedReply(ReplyDecoder::decode(106, reply, true, {}).data, true);
    {
        // The inner scope ends this painter before the loop opens its own, as an image takes only
        // one active painter at a time.
        QPainter p(&frame);
        page->render(&p);
    }
    constexpr int rounds = 20;
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    qint64 decoding = 0;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const auto decoded = ReplyDecoder::decode(106, reply, true, {});
        // The timer is read but not restarted, so the decoding time is also part of spent below.
        decoding += timer.nsecsElapsed();
        page->feedReply(decoded.data, true);
        QPainter p(&frame);
        page->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
    }
    // By now the page has been fed 21 times. Exactly 1000 entries shows that a feed replaces the
    // list instead of adding to it.
    QCOMPARE(page->getTableViewData().size(), 1000);
    qInfo("1,000 entries to a drawn page: mean %.3f ms (decoding %.3f ms), worst %.3f ms over %d rounds",
          total / 1e6 / rounds, decoding / 1e6 / rounds, worst / 1e6, rounds);
    // Times are in nanoseconds, so 16.7e6 is 16.7 ms. The mean decides; the worst round is only
    // printed.
    QVERIFY(total / rounds < 16.7e6);
}

void bench_discovery::scrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new ActivitiesView(Kit::Screen::bounds());
    w.root()->addSubview(page);
    page->feedReply(ReplyDecoder::decode(106, benchDiscoveryReply(1000), true, {}).data, true);
    Kit::TableView *table = page->discoveryView;
    // Starting half-way down puts the steps among ordinary rows, away from the top of the list.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    // Read back from the table, so the steps start from the offset it really took.
    double y = table->contentOffset().y();
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    // QBENCHMARK chooses how often its body runs, so the steps are counted here to get the mean.
    int steps = 0;
    QBENCHMARK
    {
        timer.start();
        // A step long enough that a new row is built anew on most steps.
        y += 60;
        table->setContentOffset(QPointF(0, y));
        QPainter p(&frame);
        table->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
        ++steps;
    }
    qInfo("scroll step with drawing: mean %.3f ms, worst %.3f ms over %d steps", total / 1e6 / steps, worst / 1e6, steps);
    QVERIFY(total / steps < 16.7e6);
}

QTEST_MAIN(bench_discovery)
#include "bench_discovery.moc"
