// The goods page after its goods reply, for goods with 50 coupons and 10 promotions: reading
// the record, building the page, the rows and the banner, and drawing the page must fit in one
// 60 Hz frame (16.7 ms).
//
//   build/bin/bench_goods
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Network/X_Net.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// The seeded rows, the request and the PMInfo of each run must share this id, or the reply would
// not carry the seeded coupons and promotions.
constexpr int kBenchGoodsId = 120001;
constexpr int kBenchCoupons = 50;
constexpr int kBenchPromotions = 10;

// Rows already stored for these goods are deleted first, so that the reply holds exactly 50
// coupons and 10 promotions, which the test checks at its end.
void benchGoodsSeed(Sandbox::Store &store)
{
    store.transaction();
    store.exec(QStringLiteral("DELETE FROM goods_coupons WHERE good_id = ?"), { kBenchGoodsId });
    store.exec(QStringLiteral("DELETE FROM goods_promotions WHERE good_id = ?"), { kBenchGoodsId });
    for (int i = 0; i < kBenchCoupons; ++i) {
        // The stored amounts are 100 times the figures in the text. For i = 3, amount is 800 and
        // meet_amount 8000, while the content reads 满80减8 and the code is B3.
        store.insert(QStringLiteral("INSERT INTO goods_coupons (Id, good_id, amount, meet_amount, begin_date, end_date, content, promo_code)"
                                    " VALUES (?, ?, ?, ?, '2027-01-01 00:00:00', '2027-12-31 23:59:59', ?, ?)"),
                     { 9000 + i, kBenchGoodsId, 500 + 100 * i, 5000 + 1000 * i,
                       QStringLiteral("满%1减%2").arg(50 + 10 * i).arg(5 + i), QStringLiteral("B%1").arg(i) });
    }
    for (int i = 0; i < kBenchPromotions; ++i) {
        // type alternates between 1 and 2. For i = 3 the row has id 9503, amount 1300, type 2 and
        // a name with the figures 400 and 40.
        store.insert(QStringLiteral("INSERT INTO goods_promotions (id, good_id, products_id, img_url, amount, type, name)"
                                    " VALUES (?, ?, 0, '{base}/images/task-plan.png', ?, ?, ?)"),
                     { 9500 + i, kBenchGoodsId, 1000 + 100 * i, 1 + i % 2, QStringLiteral("满%1减%2，上不封顶").arg(100 * (i + 1)).arg(10 * (i + 1)) });
    }
    store.commit();
}

} // namespace

class bench_goods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void goodsReplyToDrawnPage();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    std::unique_ptr<TestSupport::HeldServer> held;
    // Fetched once in initTestCase and fed unchanged to every page, so no run waits for a server.
    QVariant reply;
};

// The order matters: the sandbox address and the seeded rows must be in place before the request,
// and the address may move to the held server only after the reply is in.
void bench_goods::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;
    benchGoodsSeed(sandbox->server().store());
    // The goods reply as the page receives it.
    auto *net = new X_Net(this);
    // The completion writes to this local through a reference, so the wait below has to hold the
    // function until it has run.
    bool done = false;
    net->completion = [this, &done](const QVariant &data, bool, bool) {
        reply = data;
        done = true;
    };
    net->RequestData(189, { { QStringLiteral("goodAction"), QStringLiteral("get_goods_info") },
                            { QStringLiteral("goods_id"), kBenchGoodsId },
                            { QStringLiteral("seller_id"), QStringLiteral("10") } });
    QVERIFY(TestSupport::waitFor([&done] { return done; }));
    // A failed check here makes QtTest skip the test function, so an error reply is never measured
    // as if it were goods.
    QVERIFY2(reply.toMap().value(QStringLiteral("Code")).toString() == u"0000", "no goods reply");
    // The pages' own requests stay unanswered, so that only the reply above builds them.
    held = std::make_unique<TestSupport::HeldServer>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held->url());
}

// The window goes first, while both servers its pages may have called still exist.
void bench_goods::cleanupTestCase()
{
    window.reset();
    held.reset();
    sandbox.reset();
}

// Each of the 30 runs makes a new page. Creating and presenting it happens before the clock
// starts; the timed part is takeGoodsInfo, which takes in the reply, and the drawing.
void bench_goods::goodsReplyToDrawnPage()
{
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> runs;
    QElapsedTimer timer;
    int coupons = 0;
    int promotions = 0;
    for (int run = 0; run < 30; ++run) {
        auto goods = std::make_shared<PMInfo>();
        goods->good_id = kBenchGoodsId;
        goods->good_name = QStringLiteral("有机高山绿茶");
        goods->is_addcart = 1;
        auto *page = new GoodsDetailView(Kit::Screen::bounds(), goods);
        page->present(window->root());
        // Handles the events queued by creating and presenting the page now, so that they are not
        // left over when the timing is done.
        QCoreApplication::processEvents();
        timer.start();
        QVERIFY(page->takeGoodsInfo(reply));
        QPainter p(&frame);
        page->render(&p);
        // Ends the painting inside the timed span, before the clock is read.
        p.end();
        runs.append(timer.nsecsElapsed());
        // The counts are read through the page, so this must come before it is deleted.
        coupons = int(page->GoodsDetailModel->coupon.size());
        promotions = int(page->GoodsDetailModel->promotion.size());
        delete page;
        // Events left by the deleted page are handled here, outside the next run's time.
        QCoreApplication::processEvents();
    }
    // The first page of the process also starts the web engine for its two web views.
    const qint64 first = runs.takeFirst();
    // Sorting must follow takeFirst, which relies on the order of the runs. Of the 29 left, index
    // 14 is the median and the last is the worst.
    std::sort(runs.begin(), runs.end());
    qInfo("goods reply (%d coupons, %d promotions) to a drawn page: median %.3f ms, worst %.3f ms;"
          " first page of the process (web engine start) %.3f ms",
          coupons, promotions, runs.at(runs.size() / 2) / 1e6, runs.last() / 1e6, first / 1e6);
    // A fast median counts only if the pages really held the full load, so both counts are checked
    // as well.
    QCOMPARE(coupons, kBenchCoupons);
    QCOMPARE(promotions, kBenchPromotions);
    QVERIFY(runs.at(runs.size() / 2) < 16.7e6);
}

QTEST_MAIN(bench_goods)
#include "bench_goods.moc"
