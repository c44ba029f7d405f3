// The native plaza page at scale: 100 shop sections of three rows (one wide, three and four
// pictures) and 1,000 hot goods from the sandbox. One scroll step (layout and drawing) must
// stay inside a 60 Hz frame (16.7 ms) through the sections and the grid.
//
//   build/bin/bench_plaza_page
#include "App/LoginKind.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Keychain.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "Plaza/PGHotCollectView.h"
#include "Plaza/PlayGroundVC.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

constexpr int kPlazaSections = 100;
constexpr int kPlazaGoods = 1000;

// Returns a JSON array as text, with ids counting up from first: 1001 and 3 give 1001, 1002 and
// 1003. The {base} mark is not an arg() placeholder and stays in the text as it is.
QString plazaBenchItems(int first, int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral(R"({"Id":%1,"type":0,"img_url":"{base}/images/home-tile-square.png"})").arg(first + i);
    return u'[' + items.join(u',') + u']';
}

// Both tables are emptied first, so the counts that initTestCase waits for come from these rows
// alone. The inserts share one transaction and are committed together at the end.
void plazaBenchSeed(Sandbox::Store &store)
{
    store.exec(QStringLiteral("DELETE FROM plaza_sections"));
    store.exec(QStringLiteral("DELETE FROM plaza_hot_goods"));
    store.transaction();
    for (int s = 0; s < kPlazaSections; ++s) {
        // Each section uses eight ids out of a block of ten, so ids do not collide. Section 0
        // takes 1000 for the wide row, 1001 to 1003 and 1004 to 1007 for the others; section 1
        // starts at 1010.
        const int base = 1000 + s * 10;
        // The first arg() fills both %1 places with the shop number. The three item lists then go
        // in through one call, which replaces %2 to %4 in a single pass and does not search the
        // inserted JSON for placeholders.
        const QString shop = QStringLiteral(R"({"vid":%1,"name":"店铺 %1","logo":"{base}/images/home-tile-square.png",
            "Data":[{"type":"A","Data":%2},{"type":"C","Data":%3},{"type":"D","Data":%4}]})")
                                 .arg(s + 1)
                                 .arg(plazaBenchItems(base, 1), plazaBenchItems(base + 1, 3), plazaBenchItems(base + 4, 4));
        store.insert(QStringLiteral("INSERT INTO plaza_sections (position, data) VALUES (?, ?)"), { s, shop });
    }
    // The hot goods cycle through the stored goods when there are fewer than 1,000 of them. The
    // goods table must not be empty, since its size is the divisor.
    const QList<QVariantMap> goods = store.all(QStringLiteral("SELECT good_id FROM goods ORDER BY good_id"));
    for (int i = 0; i < kPlazaGoods; ++i)
        store.insert(QStringLiteral("INSERT INTO plaza_hot_goods (position, goods_id) VALUES (?, ?)"),
                     { i, goods.at(i % goods.size()).value(QStringLiteral("good_id")) });
    store.commit();
}

// Gives milliseconds from nanoseconds; with an even count it takes the upper middle value, and 0
// for an empty list.
double plazaBenchMedian(QList<qint64> all)
{
    std::sort(all.begin(), all.end());
    return all.isEmpty() ? 0 : all.at(all.size() / 2) / 1e6;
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

// The order matters: the services address, the stored login and the seeded tables must all be
// ready before the page is built and shown, because showing it is what the first wait depends on.
void bench_plaza_page::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    const Sandbox::SeedAccount &seller = Sandbox::Seed::seller;
    Kit::defaults().setObject(seller.sellerId, QStringLiteral("Sellerid"));
    Kit::defaults().setObject(QString(seller.mobile), QStringLiteral("mall_phone"));
    Kit::defaults().setObject(0, QStringLiteral("JoinInTYPE"));
    Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"), QString(seller.passwordMd5));
    // Comes after the login values are written, as it builds the header from what is stored.
    ShareHeaderInfo::setCurrentHeaderInfo(LoginKind::headerInfoFor(LoginKind::readStored()));
    auto info = std::make_shared<MineInfo>();
    info->seller_id = seller.sellerId;
    Singleton::shareInstance()->sellerInfo = info;
    plazaBenchSeed(sandbox->server().store());

    page = new PlayGroundVC(Kit::Screen::bounds());
    window->root()->addSubview(page);
    page->show();
    // Waits for the sections and for the first hot goods, which may arrive separately.
    QVERIFY(TestSupport::waitFor([this] { return page->DataSource.size() == kPlazaSections && page->CollectView->IsHaveData(); }));
    // Pulls the footer until the grid reports its end, one load at a time. Each pass waits for the
    // list to grow or for IsOver, so a last reply without goods also ends the wait. A wait that
    // runs out fails QVERIFY and leaves the function, so the loop cannot spin forever.
    while (!page->CollectView->IsOver) {
        const int before = int(page->CollectView->ListDataSource.size());
        page->MainTableView->refreshFooter()->beginRefreshing();
        QVERIFY(TestSupport::waitFor([this, before] {
            return int(page->CollectView->ListDataSource.size()) > before || page->CollectView->IsOver;
        }));
    }
    // Makes sure the scroll below is measured over the full grid, not a partly loaded one.
    QCOMPARE(int(page->CollectView->ListDataSource.size()), kPlazaGoods);
}

void bench_plaza_page::cleanupTestCase()
{
    // The window goes first, while the server its page loads from is still there.
    window.reset();
    sandbox.reset();
}

void bench_plaza_page::scrollStepThroughSectionsAndGrid()
{
    Kit::TableView *table = page->MainTableView;
    const double end = table->maximumContentOffset().y();
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> laidOut;
    QList<qint64> drawn;
    QElapsedTimer timer;
    // The pass at 0 always runs, so both lists have an entry for max_element. The last offset can
    // fall up to 12 points short of the end: with an end of 100 it would be 96.
    for (double y = 0; y <= end; y += 12) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        laidOut.append(timer.nsecsElapsed());
        QPainter p(&frame);
        page->render(&p);
        // The timer is not restarted after the layout reading, so this figure covers layout and
        // drawing together.
        drawn.append(timer.nsecsElapsed());
    }
    qInfo("%lld steps over %.0f pt; layout median %.3f ms, worst %.3f ms; layout and draw median %.3f ms, worst %.3f ms",
          qint64(laidOut.size()), end, plazaBenchMedian(laidOut), *std::max_element(laidOut.begin(), laidOut.end()) / 1e6,
          plazaBenchMedian(drawn), *std::max_element(drawn.begin(), drawn.end()) / 1e6);
    qInfo("cells alive: table %d, grid %d of %d goods", table->numberOfCellObjects(),
          page->CollectView->numberOfCellObjects(), kPlazaGoods);
    // The drawn time is the one held to the frame, by its median; the worst step is only logged.
    QVERIFY(plazaBenchMedian(drawn) < 16.7);
}

QTEST_MAIN(bench_plaza_page)
#include "bench_plaza_page.moc"
