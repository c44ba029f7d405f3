/*
 * Opens ShopInfoView against the sandbox server and checks what it shows and what it asks for.
 * init() builds a fixture with a logged-in seller; a test then opens a shop by id, waits until it
 * is shown, and drives it by clicks, load-more and pull-down. The checks read the page's own
 * fields: DataSource holds the floor rows, ShopModel the header record, and CollectView, the
 * table's footer, the hot goods with their Page and IsOver. Faults are added after the first load,
 * so they hit a later request. Timed steps are moved on with Kit::Clock::advance().
 */
#include "FaultMatrix.h"
#include "PlazaFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Common/WBPopMenuView.h"
#include "Kit/Button.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/SearchBar.h"
#include "Messages/BaiChuanViewController.h"
#include "Plaza/ShopFront/PGShopMessageView.h"
#include "Plaza/ShopFront/ShopFrontRules.h"
#include "Search/SearchTableView.h"

// A shop's front page as a buyer meets it: the floors and the hot goods of the sandbox's
// shops, the grid paged to its end and through a failed page, a pull-down racing a page, the
// empty shop, the more menu and its red dot, the search field, and every request through the
// fault matrix.
class tst_ShopInfoView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void floorsOfEachShop_data();
    void floorsOfEachShop();
    void gridPagesToTheEnd();
    void failedPageIsAskedAgain_data();
    void failedPageIsAskedAgain();
    void pageAnsweringAfterPullDownIsDropped();
    void refusalKeepsTheShownRows();
    void emptyShopAnnouncesAndCloses();
    void menuEntries_data();
    void menuEntries();
    void redDotFollowsUnreadChat();
    void searchFieldOpensSearch();
    void goTopButtonAfterOneScreen();
    void floorsSurviveFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void floorsSurviveFaults();
    void hotGoodsPageSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void hotGoodsPageSurvivesFaults();
    void menuCustomerServiceSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void menuCustomerServiceSurvivesFaults();
    void screenshots();

private:
    QList<int> goodsIds() const;
    // The pictures of the rows on the first screen have come (for screenshots).
    bool picturesLoaded() const;
    std::unique_ptr<PlazaFixture> f;
    // Does not own the page. The closing tests rely on it turning null when the page is deleted.
    QPointer<ShopInfoView> shop;
};

void tst_ShopInfoView::init()
{
    f = std::make_unique<PlazaFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

// settle() comes first, while the page and the server still exist.
void tst_ShopInfoView::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Gives the ids in display order, so a comparison catches goods that are doubled, skipped or out
// of place. shop must not be null.
QList<int> tst_ShopInfoView::goodsIds() const
{
    QList<int> ids;
    for (const auto &goods : std::as_const(shop->CollectView->ListDataSource))
        ids << goods->goods_id.toInt();
    return ids;
}

// Collects the addresses of the header's two pictures and of the items in the first six rows, then
// waits until the image loader has the non-empty ones in its cache. False means a picture did not
// come in time.
bool tst_ShopInfoView::picturesLoaded() const
{
    QStringList addresses;
    if (shop->ShopModel)
        addresses << shop->ShopModel->bk_img << shop->ShopModel->logo;
    for (const auto &row : shop->DataSource.mid(0, 6)) {
        for (const auto &item : std::as_const(row->Data))
            addresses << item->img_url;
    }
    const bool in = TestSupport::waitFor([&] {
        for (const QString &address : std::as_const(addresses)) {
            if (!address.isEmpty() && Kit::ImageLoader::shared().cachedImage(QUrl(address)).isNull())
                return false;
        }
        return true;
    });
    // A cached picture may not have reached its view yet; the second pass gives a turn to work
    // that the first pass queued.
    return in && TestSupport::runQueued() && TestSupport::runQueued();
}

// Shop 1 fills a first page of ten goods. Shop 2 has three goods and a row of type D, which has no
// cell of its own.
void tst_ShopInfoView::floorsOfEachShop_data()
{
    QTest::addColumn<int>("vid");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("goods");
    QTest::newRow("every floor") << 1 << QStringList { "PGF1", "PGF2", "PGF3TITLE", "PGF3TITLE", "B", "C", "F4D", "F4A" } << 10;
    QTest::newRow("odd floors") << 2 << QStringList { "PGF1", "D", "F4B", "F4C", "F4D" } << 3;
}

void tst_ShopInfoView::floorsOfEachShop()
{
    QFETCH(int, vid);
    QFETCH(QStringList, types);
    QFETCH(int, goods);
    shop = f->openShop(vid);
    QVERIFY(PlazaFixture::waitShown(shop));
    QStringList shown;
    for (const auto &row : std::as_const(shop->DataSource))
        shown << row->typeText();
    QCOMPARE(shown, types);
    QCOMPARE(shop->CollectView->ListDataSource.size(), goods);
    QVERIFY(shop->ShopModel);
    // The cast gives QCOMPARE two operands of the same type.
    QCOMPARE(shop->MainTableView->tableFooterView(), static_cast<QWidget *>(shop->CollectView));
    const double W = Kit::Screen::width();
    // Ten goods make five rows of cells and three goods make two, each time plus the banner.
    QCOMPARE(shop->CollectView->frame().height(), ShopFrontRules::gridHeight(goods, W));
    // Each row has the height of its type; a blank row of an unknown type takes no tap.
    for (int row = 0; row < types.size(); ++row)
        QCOMPARE(shop->heightForRowAtIndexPath(shop->MainTableView, Kit::IndexPath { 0, row }),
                 ShopFrontRules::rowHeight(types.at(row), W));
    // Opening the shop must ask for the floors once, not once per part of the page.
    QCOMPARE(f->sentLines(QStringLiteral("get_shops_page_list")).size(), 1);
}

// Goods come in tens: 10 at opening, 20 after one load-more, 25 after a page of five. The fourth
// page has no goods; that sets IsOver and puts the footer into NoMoreData.
void tst_ShopInfoView::gridPagesToTheEnd()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    auto *footer = shop->MainTableView->refreshFooter();
    for (int expected : { 20, 25 }) {
        PlazaFixture::loadMore(shop);
        // The size alone is not enough: the next load-more should start with the footer at rest.
        QVERIFY(TestSupport::waitFor([&] { return shop->CollectView->ListDataSource.size() == expected && !footer->isRefreshing(); }));
        QVERIFY(!shop->CollectView->IsOver);
    }
    // A short page does not end the list; only a page without goods does.
    PlazaFixture::loadMore(shop);
    QVERIFY(TestSupport::waitFor([&] { return shop->CollectView->IsOver; }));
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(shop->CollectView->ListDataSource.size(), 25);
    // The expected order is 2 + 12 + 11 = 25 ids, so a page fetched twice or in the wrong place
    // shows up even when the total is right.
    QList<int> seeded { 100200, 110002 };
    for (int id = 140001; id <= 140012; ++id)
        seeded << id;
    for (int id = 130001; id <= 130011; ++id)
        seeded << id;
    QCOMPARE(goodsIds(), seeded);
    QCOMPARE(shop->CollectView->frame().height(), ShopFrontRules::gridHeight(25, Kit::Screen::width()));
}

// Three kinds of failure: an error code in a readable reply, a body that is not JSON, and an HTTP
// error.
void tst_ShopInfoView::failedPageIsAskedAgain_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("refusal") << int(Sandbox::Fault::Mode::Code);
    QTest::newRow("unreadable reply") << int(Sandbox::Fault::Mode::NotJson);
    QTest::newRow("HTTP 500") << int(Sandbox::Fault::Mode::Http500);
}

// Lets page 2 fail once and then loads again. Page has to stay at 1 after the failure, because the
// next request is for the page after it; had it moved on, the goods from position 10 would be left
// out.
void tst_ShopInfoView::failedPageIsAskedAgain()
{
    QFETCH(int, mode);
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_shops_hot_goods_list");
    fault.mode = Sandbox::Fault::Mode(mode);
    // One failure only, so the second load-more gets a proper answer.
    fault.times = 1;
    f->sandbox.server().addFault(fault);
    auto *footer = shop->MainTableView->refreshFooter();
    PlazaFixture::loadMore(shop);
    // A failed page leaves the size at 10, so the end of the request has to be read from the grid
    // and the footer.
    QVERIFY(TestSupport::waitFor([&] { return PlazaFixture::gridIdle(shop) && !footer->isRefreshing(); }));
    QCOMPARE(shop->CollectView->Page, 1);
    QCOMPARE(shop->CollectView->ListDataSource.size(), 10);
    // The next load-more asks for the page that failed: no goods are skipped.
    PlazaFixture::loadMore(shop);
    QVERIFY(TestSupport::waitFor([&] { return shop->CollectView->ListDataSource.size() == 20; }));
    // Positions 0 and 1 hold 100200 and 110002, and 140001 follows at position 2, so page 2 begins
    // at position 10 with 140009.
    QCOMPARE(goodsIds().mid(10, 2), (QList<int> { 140009, 140010 }));
}

// Page 2 is held back for 600 ms while a pull-down asks for page 1 again. The late answer must not
// be added to the fresh list: that would leave 20 goods instead of 10.
void tst_ShopInfoView::pageAnsweringAfterPullDownIsDropped()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_shops_hot_goods_list");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 600;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    PlazaFixture::loadMore(shop);
    // The count is 1 after opening, 2 with this load-more and 3 with the pull-down. Waiting for
    // the second request makes sure the single delay is spent on page 2 and not on the pull-down.
    QVERIFY(TestSupport::waitFor([&] { return f->sentLines(QStringLiteral("get_shops_hot_goods_list")).size() == 2; }));
    PlazaFixture::pullDown(shop);
    // Both answers are in: page 1 of the pull-down, and the page 2 asked before it.
    QVERIFY(TestSupport::waitFor([&] { return f->sentLines(QStringLiteral("get_shops_hot_goods_list")).size() == 3; }));
    QVERIFY(TestSupport::waitFor([&] { return PlazaFixture::gridIdle(shop); }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(shop->CollectView->ListDataSource.size(), 10);
    QCOMPARE(goodsIds().first(), 100200);
    QCOMPARE(shop->CollectView->Page, 1);
}

// A refused pull-down shows the server's own message and ends the refresh, but leaves the rows,
// the header and the table as they were.
void tst_ShopInfoView::refusalKeepsTheShownRows()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    // Copies from before the refusal, because a load can replace what the page holds.
    const auto rows = shop->DataSource;
    const auto header = shop->ShopModel;
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("get_shops_page_list");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.message = QStringLiteral("店铺已关闭");
    refusal.times = 1;
    f->sandbox.server().addFault(refusal);
    // Without this, a toast left from earlier could satisfy the wait below.
    Kit::Toast::clearLastText();
    PlazaFixture::pullDown(shop);
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == u"店铺已关闭"; }));
    QVERIFY(TestSupport::waitFor([&] { return !shop->MainTableView->refreshHeader()->isRefreshing(); }));
    QCOMPARE(shop->DataSource, rows);
    QCOMPARE(shop->ShopModel, header);
    QVERIFY(!shop->MainTableView->isHidden());
}

// Shop 170001 has no floors to show: the page says so, covers itself and closes after 1500 ms with
// one HomePageViewRefresh. The clock goes to 1499 and then one further, so closing a millisecond
// early fails the test just as closing late does.
void tst_ShopInfoView::emptyShopAnnouncesAndCloses()
{
    // Declared before the observer, whose callback writes to it, so it is destroyed after the
    // observer.
    int refreshes = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("HomePageViewRefresh"),
                                                         [&](const Kit::Notification &) { ++refreshes; });
    shop = f->openShop(170001);
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == u"店铺正在创建中，敬请期待！"; }));
    QVERIFY(shop->emptyCover);
    // The cover takes every touch, the back button's included.
    const QPoint back = shop->topImageView->mapTo(shop, QPoint(20, 20));
    QCOMPARE(shop->childAt(back), static_cast<QWidget *>(shop->emptyCover));
    // No time has been added yet, so queued events alone must not close the page.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(shop);
    Kit::Clock::advance(1499);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(refreshes, 0);
    Kit::Clock::advance(1);
    QVERIFY(TestSupport::waitFor([&] { return refreshes == 1; }));
    QVERIFY(TestSupport::waitFor([&] { return shop.isNull(); }));
}

// The index column is the menu row and kefu the value stored as KeFuStats. toast is empty in all
// five rows: where no page opens, silence is expected.
void tst_ShopInfoView::menuEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kefu");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("toast");
    QTest::newRow("home") << 0 << 0 << "" << "";
    QTest::newRow("customer service logged in") << 1 << 1 << "BaiChuanViewController" << "";
    // In the same state a tap on a floor item with sid 9 gives a toast, as tst_ShopFrontRouting
    // checks; the menu entry gives none.
    QTest::newRow("customer service logged out stays silent") << 1 << 0 << "" << "";
    QTest::newRow("shop information") << 2 << 0 << "PGShopMessageView" << "";
    // The menu has rows 0 to 2, so 3 is the first index past its end.
    QTest::newRow("no such entry") << 3 << 0 << "" << "";
}

// Opens the menu, triggers one entry and then takes one of three ways: home has to close the page,
// an empty opens column has to leave the shop on top, and a named page is waited for.
void tst_ShopInfoView::menuEntries()
{
    QFETCH(int, index);
    QFETCH(int, kefu);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    Kit::defaults().setObject(kefu, QStringLiteral("KeFuStats"));
    int homeJumps = 0;
    int refreshes = 0;
    QObject observer;
    // Both notifications are counted because leaving for home and closing an empty shop differ in
    // them: home posts JumpToFirstPage and no HomePageViewRefresh.
    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(&observer, QStringLiteral("JumpToFirstPage"), [&](const Kit::Notification &) { ++homeJumps; });
    center.addObserver(&observer, QStringLiteral("HomePageViewRefresh"), [&](const Kit::Notification &) { ++refreshes; });
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    TestSupport::click(shop->MoreBtn);
    WBPopMenuView *menu = WBPopMenuView::currentMenu();
    QVERIFY(menu);
    QCOMPARE(menu->menuWidth, Kit::Screen::width() / 3);
    QCOMPARE(menu->menuItem.size(), 3);
    QCOMPARE(menu->menuItem.at(2).image, QStringLiteral("ico_shop"));
    Kit::Toast::clearLastText();
    if (index < 3) {
        TestSupport::click(menu->rowAt(index));
    } else {
        // There is no row 3 to click, so the action is called directly. It is copied first,
        // because the menu may be gone after hideMenu().
        const WBPopMenuView::Action action = menu->action;
        WBPopMenuView::hideMenu();
        action(index);
    }
    if (index == 0) {
        // At once: no slide-out, no closing steps.
        QCOMPARE(homeJumps, 1);
        QVERIFY(TestSupport::waitFor([&] { return shop.isNull(); }));
        QCOMPARE(refreshes, 0);
        return;
    }
    if (opens.isEmpty()) {
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(shop), QString());
        QCOMPARE(Kit::Toast::lastText(), toast);
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(shop) == opens; }));
    if (index == 2) {
        // The information page is handed the header record the shop already holds.
        auto *info = f->pages<PGShopMessageView>().value(0);
        QVERIFY(info);
        QCOMPARE(info->Model, shop->ShopModel);
    }
}

// Storing LiXianCount does not change the dot by itself; the page looks again when
// forshowPushNotice is posted. Code that changes the count therefore has to post the notification
// after storing, as is done here for 2 and then for 0.
void tst_ShopInfoView::redDotFollowsUnreadChat()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    QVERIFY(shop->noticelabel->isHidden());
    Kit::defaults().setObject(2, QStringLiteral("LiXianCount"));
    QVERIFY(shop->noticelabel->isHidden());
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    QVERIFY(!shop->noticelabel->isHidden());
    // The menu marks its customer-service row too.
    TestSupport::click(shop->MoreBtn);
    QVERIFY(WBPopMenuView::currentMenu());
    QVERIFY(WBPopMenuView::currentMenu()->dotOfRow(1));
    Kit::defaults().setObject(0, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    QVERIFY(shop->noticelabel->isHidden());
}

void tst_ShopInfoView::searchFieldOpensSearch()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    // The click goes to the bar itself; nothing is typed, so the tap alone has to open the search
    // page.
    TestSupport::click(shop->SearchBar);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<SearchTableView>().isEmpty(); }));
    // The shop id is not handed on, and no keyboard opens on the shop page.
    QVERIFY(!shop->SearchBar->textField()->editor()->hasFocus());
}

// The second page is loaded first to give the table more to scroll. The button follows a tracked
// offset that ignores large jumps, so the test scrolls down in small steps instead of setting the
// final offset at once.
void tst_ShopInfoView::goTopButtonAfterOneScreen()
{
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    PlazaFixture::loadMore(shop);
    QVERIFY(TestSupport::waitFor([&] { return shop->CollectView->ListDataSource.size() == 20; }));
    QVERIFY(shop->GoTopBtn->isHidden());
    const double H = Kit::Screen::height();
    // Steps of 150 stay below the limit of width / 1.79, about 209.5 at a width of 375. The last
    // step ends beyond H: with a height of 667 the offsets run up to 750.
    for (double y = 150; y <= H + 150; y += 150)
        shop->MainTableView->setContentOffset(QPointF(0, y));
    QVERIFY(!shop->GoTopBtn->isHidden());
    TestSupport::click(shop->GoTopBtn);
    QVERIFY(TestSupport::waitFor([&] { return shop->MainTableView->contentOffset().y() == 0; }));
    // The tracked offset has to return to 0 together with the table. Were the way back ignored as
    // a jump, it would stay beyond one screen and the button would remain.
    QCOMPARE(shop->ContentSizeY, 0.0);
    QVERIFY(shop->GoTopBtn->isHidden());
}

// Disturbs a reload through GetData() and not the first load, so there are rows on the page that a
// failure has to keep.
void tst_ShopInfoView::floorsSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    // A good reload brings as many rows as before but new row objects, so comparing with this copy
    // tells it from a failed one.
    const auto rows = shop->DataSource;
    int loads = 0;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("SquareMainService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_shops_page_list");
    step.act = [&] {
        // Taken before the call, so the opening's request makes it at least 1; a 0 at the end
        // would mean that act did not run.
        loads = int(f->sentLines(QStringLiteral("get_shops_page_list")).size());
        shop->GetData();
    };
    // Success is a fresh set of rows; a failed load keeps the rows shown and the page usable.
    step.succeeded = [&] { return shop && shop->DataSource != rows && shop->DataSource.size() == rows.size(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(shop);
    QVERIFY(!shop->MainTableView->isHidden());
    QVERIFY(loads >= 1);
}

// The fault hits the load of page 2. More than ten goods count as success, and the checks after
// the run make sure that the goods added are those of page 2.
void tst_ShopInfoView::hotGoodsPageSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("SquareMainService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_shops_hot_goods_list");
    step.act = [&] { PlazaFixture::loadMore(shop); };
    step.succeeded = [&] { return shop && shop->CollectView->ListDataSource.size() > 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The retry brought page 2, not page 3.
    QCOMPARE(shop->CollectView->ListDataSource.size(), 20);
    // Had the failure used up page 2, page 3 would have followed instead: five goods, 15 in total,
    // with 130007 at position 10.
    QCOMPARE(shop->CollectView->ListDataSource.at(10)->goods_id.toInt(), 140009);
}

// KeFuStats is 1 so that the menu entry sends its request; with 0 it would stay silent, as
// menuEntries_data() shows.
void tst_ShopInfoView::menuCustomerServiceSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    QVERIFY(AccountPageFixture::settle());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    // Every answer but the contacts list says the service is busy.
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = QStringLiteral("客服忙，请稍候再试");
    // A request without a reply has to give the same notice as a refusal.
    step.noReplyNotice = step.refusalText;
    step.act = [&] {
        // succeeded looks for a chat page under the root, so one left by an earlier attempt would
        // count as success. findChildren() returns a list of its own, so deleting within the loop
        // does not disturb the iteration.
        for (auto *chat : f->root()->findChildren<BaiChuanViewController *>())
            delete chat;
        // The menu is opened anew for each attempt, since the row is taken from the current menu.
        TestSupport::click(shop->MoreBtn);
        TestSupport::click(WBPopMenuView::currentMenu()->rowAt(1));
    };
    step.succeeded = [&] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// Takes four pictures in one run: the top of the page, a scrolled view, the open menu and the shop
// information. Before each one the page gets time to settle, or a half-drawn state would be saved.
void tst_ShopInfoView::screenshots()
{
    Kit::defaults().setObject(1, QStringLiteral("LiXianCount"));
    shop = f->openShop(1);
    QVERIFY(PlazaFixture::waitShown(shop));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(picturesLoaded());
    // The carousel's slide to its first page ends (animations run on the held clock).
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-shop-front-top")).isEmpty());
    // A share of the content height, not a fixed offset, so the shot stays within the content when
    // the floors change.
    shop->MainTableView->setContentOffset(QPointF(0, shop->MainTableView->contentSize().height() * 0.55));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-shop-front-scrolled")).isEmpty());
    // Back to the top, so the menu is pictured over the same part of the page as in the first
    // shot.
    shop->MainTableView->setContentOffset(QPointF(0, 0));
    TestSupport::click(shop->MoreBtn);
    QVERIFY(WBPopMenuView::currentMenu());
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-shop-front-menu")).isEmpty());
    TestSupport::click(WBPopMenuView::currentMenu()->rowAt(2));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<PGShopMessageView>().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-shop-information")).isEmpty());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp.
MALL_TEST_MAIN(tst_ShopInfoView)
#include "tst_ShopInfoView.moc"
