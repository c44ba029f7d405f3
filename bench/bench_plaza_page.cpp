// The native plaza page at scale: 100 shop sections of three rows (one wide, three and four
// pictures) and 1,000 hot goods from the sandbox. One scroll step (layout and drawing) must
// stay inside a 60 Hz frame (16.7 ms) through the sections and the grid.
//
//   build/bin/bench_plaza_page
#include "Kit/Animation.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Plaza/PGHotCollectView.h"
#include "Plaza/PlayGroundVC.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "SeededLogin.h"
#include "TestSupport.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QtTest>

namespace {

constexpr int kPlazaSections = 100;
constexpr int kPlazaGoods = 1000;

QString plazaBenchItems(int first, int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral(R"({"Id":%1,"type":0,"img_url":"{base}/images/home-tile-square.png"})").arg(first + i);
    return u'[' + items.join(u',') + u']';
}

void plazaBenchSeed(Sandbox::Store &store)
{
    store.exec(QStringLiteral("DELETE FROM plaza_sections"));
    store.exec(QStringLiteral("DELETE FROM plaza_hot_goods"));
    store.transaction();
    for (int s = 0; s < kPlazaSections; ++s) {
        const int base = 1000 + s * 10;
        const QString shop = QStringLiteral(R"({"vid":%1,"name":"店铺 %1","logo":"{base}/images/home-tile-square.png",
            "Data":[{"type":"A","Data":%2},{"type":"C","Data":%3},{"type":"D","Data":%4}]})")
                                 .arg(s + 1)
                                 .arg(plazaBenchItems(base, 1), plazaBenchItems(base + 1, 3), plazaBenchItems(base + 4, 4));
        store.insert(QStringLiteral("INSERT INTO plaza_sections (position, data) VALUES (?, ?)"), { s, shop });
    }
    const QList<QVariantMap> goods = store.all(QStringLiteral("SELECT good_id FROM goods ORDER BY good_id"));
    for (int i = 0; i < kPlazaGoods; ++i)
        store.insert(QStringLiteral("INSERT INTO plaza_hot_goods (position, goods_id) VALUES (?, ?)"),
                     { i, goods.at(i % goods.size()).value(QStringLiteral("good_id")) });
    store.commit();
}

} // namespace

class bench_plaza_page : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStepThroughSectionsAndGrid();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    PlayGroundVC *page = nullptr;
};

void bench_plaza_page::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    storeSeededLogin(Sandbox::Seed::seller);
    plazaBenchSeed(sandbox->server().store());

    page = new PlayGroundVC(Kit::Screen::bounds());
    window->root()->addSubview(page);
    page->show();
    QVERIFY(TestSupport::waitFor([this] { return page->DataSource.size() == kPlazaSections && page->CollectView->IsHaveData(); }));
    while (!page->CollectView->IsOver) {
        const int before = int(page->CollectView->ListDataSource.size());
        page->MainTableView->refreshFooter()->beginRefreshing();
        QVERIFY(TestSupport::waitFor([this, before] {
            return int(page->CollectView->ListDataSource.size()) > before || page->CollectView->IsOver;
        }));
    }
    QCOMPARE(int(page->CollectView->ListDataSource.size()), kPlazaGoods);
}

void bench_plaza_page::cleanupTestCase()
{
    window.reset();
    sandbox.reset();
}

void bench_plaza_page::scrollStepThroughSectionsAndGrid()
{
    Kit::TableView *table = page->MainTableView;
    const double end = table->maximumContentOffset().y();
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    steps.through(0, end, 12);
    qInfo("%d steps over %.0f pt; %s", steps.drawn.count(), end, qPrintable(steps.medians()));
    qInfo("cells alive: table %d, grid %d of %d goods", table->numberOfCellObjects(),
          page->CollectView->numberOfCellObjects(), kPlazaGoods);
    QVERIFY(steps.drawn.medianMs() < 16.7);
}

QTEST_MAIN(bench_plaza_page)
#include "bench_plaza_page.moc"
