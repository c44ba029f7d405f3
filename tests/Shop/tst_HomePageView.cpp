// The my-shop dashboard as a seller meets it against the sandbox: the header and the tools of
// each account kind, the settings only once the overview arrived, every page opened from here
// reloading the dashboard when it closes, sharing (refused for an uncertified merchant, and never
// with a broken link before the link arrived), and a pull-down.
#include "MyShopFixture.h"
#include "TestMain.h"

#include "sandbox/Values.h"
#include "Waiting.h"

#include "Common/ShopAndGoodsShareView.h"
#include "Common/SharePanelSlide.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/CustomServiceNavigation.h"
#include "Messages/ShopMarketCenterView.h"
#include "Orders/OrderManageView.h"
#include "Promotion/WeArmsViewController.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopSetupView.h"
#include "Shop/Shelf/ShopManageView.h"

#include <QPointer>

namespace {

// Joins name and description with a bar, in the form of the expected entries. A row without a
// description ends in the bar, as in "微武器|".
QStringList dashboardNames(HomePageView *page)
{
    QStringList out;
    for (const auto &row : page->entries)
        out << row->name + QLatin1Char('|') + row->des;
    return out;
}

// The page's back button, as a finger presses it (back() when a page has none).
void pressBack(ShareView *page)
{
    // The first button directly inside the top image counts as the back button, and buttons nested
    // deeper are not considered. A page without a top image gives an empty list here and is closed
    // through back().
    const auto buttons = page->topImageView
        ? page->topImageView->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly)
        : QList<Kit::Button *>();
    if (buttons.isEmpty())
        page->back();
    else
        TestSupport::click(buttons.first());
}

} // namespace

// Most tests open the dashboard against the sandbox and compare its labels and rows. Two of them
// first point the servicesUrl setting at a HeldServer, which keeps requests waiting until
// answerAll(), so that the page can be tapped while its data is still on the way. They then set
// the address back and go on with the same page. A reload is recognised by overviewReplies
// growing, since the labels may well read the same afterwards.
class tst_HomePageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(); }
    void dashboardOfEachKind_data();
    void dashboardOfEachKind();
    void settingsWaitForTheOverview();
    void closingAPageReloads_data();
    void closingAPageReloads();
    void weArmsGetsTheLogo();
    void uncertifiedMerchantMayNotShare();
    void shareWaitsForTheLink();
    void shareAndHide();
    void pullDownReloads();
};

void tst_HomePageView::dashboardOfEachKind_data()
{
    QTest::addColumn<int>("account"); // index in Seed::accounts
    QTest::addColumn<int>("isPass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("visitors"); // for a shop, the figures are then counted from its records
    QTest::addColumn<QString>("sales");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shot");
    // The goods and customer counts in these entries are replaced by figures from the store when
    // the test runs. The number of orders waiting for delivery is compared as written here.
    QTest::newRow("seller") << 1 << 1 << "小李优选" << "今日访客:230" << "总销售额:56"
                            << QStringList { "商品管理|上架数量：12", "订单管理|待发货：1",
                                             "客户管理|客户总数：8", "微武器|", "联系客服|", "营销学院|" }
                            << "dashboard-seller";
    QTest::newRow("merchant") << 2 << 1 << "王记商行旗舰店" << "今日访客:5400" << "总销售额:980"
                              << QStringList { "商品管理|上架数量：40", "联系客服|" } << "dashboard-merchant";
    QTest::newRow("uncertified merchant") << 6 << 0 << "待认证小铺" << "今日访客:3" << "总销售额:0"
                                          << QStringList { "联系客服|" } << "dashboard-uncertified";
    // A promoter who never set up the shop: no overview, so no tools and the first figures.
    QTest::newRow("promoter without a shop") << 3 << 1 << "" << "" << "总销售额:0" << QStringList()
                                             << "";
}

void tst_HomePageView::dashboardOfEachKind()
{
    QFETCH(int, account);
    QFETCH(int, isPass);
    QFETCH(QString, name);
    QFETCH(QString, visitors);
    QFETCH(QString, sales);
    QFETCH(QStringList, entries);
    QFETCH(QString, shot);
    const auto &who = Sandbox::Seed::accounts.at(account);
    MyShopFixture f(who, isPass);
    // The shop's figures are counted from its shelf, customers and paid orders.
    Sandbox::Store &store = f.sandbox.server().store();
    // Binds the seller's id once for each question mark in the statement; the visitors query has
    // two and so gets a list of two. The statements must therefore use question marks for the
    // seller's id alone.
    const auto figure = [&store, &who](const QString &sql) {
        return store.value(sql, QVariantList(sql.count(u'?'), who.sellerId)).toLongLong();
    };
    // An empty name marks the account without a shop, whose expected texts are used as they stand
    // in the table.
    if (!name.isEmpty()) {
        // UNION drops repeated ids, so someone who is both a listed customer and a buyer counts as
        // one visitor.
        visitors = QStringLiteral("今日访客:%1").arg(figure(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT custom_id FROM shop_customers WHERE shop_seller_id = ?"
            " UNION SELECT seller_id FROM orders WHERE shop_seller_id = ?)")));
        // SUM over no rows gives NULL, which IFNULL turns into 0 for a shop without such orders.
        sales = QStringLiteral("总销售额:%1").arg(Sandbox::yuanText(figure(QStringLiteral(
            "SELECT IFNULL(SUM(order_amount), 0) FROM order_states WHERE shop_seller_id = ? AND state IN (2, 3, 4)"))));
        // The entries are changed in place, so their order and number stay those of the table and
        // just the counts are new.
        for (QString &entry : entries) {
            if (entry.startsWith(u"商品管理|"))
                entry = QStringLiteral("商品管理|上架数量：%1").arg(figure(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = ?")));
            else if (entry.startsWith(u"客户管理|"))
                entry = QStringLiteral("客户管理|客户总数：%1").arg(figure(QStringLiteral(
                    "SELECT COUNT(DISTINCT custom_id) FROM shop_customers WHERE shop_seller_id = ?")));
        }
    }
    HomePageView *page = f.openDashboard();
    QCOMPARE(page->titleLabel->text(), QStringLiteral("店铺"));
    // Read before the overview is waited for: this is the first look, which the account without a
    // shop keeps.
    QCOMPARE(page->XLLabel->text(), QStringLiteral("总销售额:0"));
    QVERIFY(MyShopFixture::waitDashboard(page));
    QVERIFY(f.quiet());
    QCOMPARE(page->topLabel->text(), name);
    QCOMPARE(page->FKLabel->text(), visitors);
    QCOMPARE(page->XLLabel->text(), sales);
    QCOMPARE(dashboardNames(page), entries);
    // Asks the table as well, because the entries could be complete while the table still counts
    // the old rows.
    QCOMPARE(page->HPTableView->numberOfRowsInSection(0), entries.size());
    // The link carries the seller and, with no sign-board choice stored, logo 0.
    QCOMPARE(page->webViewUrl, QStringLiteral("%1/shop.html?seller_id=%2&logo=0")
                                   .arg(f.sandbox.server().baseUrl())
                                   .arg(who.sellerId));
    if (!shot.isEmpty()) {
        // The icon is loaded separately from the texts, so the screenshot waits for it.
        QVERIFY(TestSupport::waitFor([page] { return !page->imageViewIcon->isLoadingImage(); }));
        TestSupport::screenshot(f.window->window(), shot);
    }
}

void tst_HomePageView::settingsWaitForTheOverview()
{
    MyShopFixture f(Sandbox::Seed::seller);
    TestSupport::HeldServer held;
    // Has to be set before the dashboard opens, since the page sends its requests on opening.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    HomePageView *page = f.openDashboard();
    // Opening the page sends two requests, one for the overview and one for the shop link. Both
    // must be held before the taps, so that the page really has no data yet.
    QVERIFY(TestSupport::waitFor([&] { return held.held() == 2; }));
    TestSupport::click(page->backgroundControl);
    TestSupport::click(page->arrowButton);
    // Lets pending work run first. Otherwise a settings page that was about to open could be
    // missed by the check that follows.
    f.flush();
    QVERIFY(!f.topPageOf<ShopSetupView>());
    // The held load fails: still nothing to set up, and the header keeps its first look.
    held.answerAll();
    // A failed load counts as a reply too, which gives the test something to wait for although
    // nothing on the page changes.
    QVERIFY(TestSupport::waitFor([&] { return page->overviewReplies == 1; }));
    TestSupport::click(page->backgroundControl);
    f.flush();
    QVERIFY(!f.topPageOf<ShopSetupView>());
    QCOMPARE(page->XLLabel->text(), QStringLiteral("总销售额:0"));
    QVERIFY(page->entries.isEmpty());

    // The address is set back while the same page stays open, so the pull-down shows that a
    // dashboard whose first load failed can still recover.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
    page->HPTableView->refreshHeader()->beginRefreshing();
    // The arrival of this record is what unlocks the settings, so the tap has to wait for it.
    QVERIFY(TestSupport::waitFor([&] { return page->shopPreviewInfo != nullptr; }));
    TestSupport::click(page->backgroundControl);
    auto *settings = f.topPageOf<ShopSetupView>();
    QVERIFY(settings);
    QCOMPARE(settings->showType, 1);
    QCOMPARE(settings->superType, 0);
    // Comparing the shared pointers checks that the settings page received the very record the
    // dashboard holds, and not a copy with equal values.
    QCOMPARE(settings->superData.value(2).value<std::shared_ptr<ShopPreviewInfo>>(), page->shopPreviewInfo);
}

void tst_HomePageView::closingAPageReloads_data()
{
    QTest::addColumn<QString>("entry"); // a row name, or "settings"
    QTest::addColumn<QString>("page");
    QTest::newRow("goods") << "商品管理" << "ShopManageView";
    QTest::newRow("orders") << "订单管理" << "OrderManageView";
    QTest::newRow("customers") << "客户管理" << "CustomManageView";
    QTest::newRow("customer service") << "联系客服" << "CustomServiceNavigation";
    QTest::newRow("academy") << "营销学院" << "ShopMarketCenterView";
    QTest::newRow("settings") << "settings" << "ShopSetupView";
}

void tst_HomePageView::closingAPageReloads()
{
    QFETCH(QString, entry);
    QFETCH(QString, page);
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());
    if (entry == u"settings") {
        TestSupport::click(shop->backgroundControl);
    } else {
        // The row is looked up by its kind, because the place of an entry depends on which entries
        // the account has. The name must be one that entryNamed() knows, as its result is
        // dereferenced at once; an entry that this account lacks gives -1 and stops the test in
        // the next check.
        const int row = int(shop->entryKinds.indexOf(*ShopEntryRules::entryNamed(entry)));
        QVERIFY(row >= 0);
        QVERIFY(MyShopFixture::tapRow(shop->HPTableView, row));
    }
    f.flush();
    ShareView *opened = f.openedPage(shop);
    QVERIFY(opened);
    QCOMPARE(MineFixture::className(opened), page);
    QCOMPARE(opened->showType, 1);
    // The casts give null for other pages, so these extra checks apply just to the data row that
    // opened the matching page.
    if (auto *academy = qobject_cast<ShopMarketCenterView *>(opened))
        QCOMPARE(academy->titleName, QStringLiteral("营销学院"));
    if (auto *orders = qobject_cast<OrderManageView *>(opened))
        QCOMPARE(orders->state, 0);
    if (auto *customers = qobject_cast<CustomManageView *>(opened))
        QCOMPARE(customers->requests, 1);
    QVERIFY(f.quiet());
    // Taken after the opened page has gone quiet and right before it is closed. An overview reply
    // still on its way from earlier would otherwise pass for the reload.
    const int before = shop->overviewReplies;
    // Goes through the visible back button where there is one, so the test covers the way a user
    // leaves the page and not just a direct call.
    pressBack(opened);
    QVERIFY(TestSupport::waitFor([&] { return shop->overviewReplies > before; }));
}

void tst_HomePageView::weArmsGetsTheLogo()
{
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    // Row 3 is 微武器 in the seller's list: goods, orders and customers come before it.
    QVERIFY(MyShopFixture::tapRow(shop->HPTableView, 3));
    f.flush();
    // This page is looked up among the children of the window by its type, not through topPageOf()
    // as the settings page is.
    auto *vc = f.root()->window()->findChild<WeArmsViewController *>();
    QVERIFY(vc);
    QCOMPARE(vc->shopLogoUrl, shop->shopPreviewInfo->zshoplogo);
    // Two empty addresses would also be equal, so this makes sure that a real logo was handed
    // over.
    QVERIFY(vc->shopLogoUrl.endsWith(QStringLiteral("/images/avatar-1001.png")));
}

void tst_HomePageView::uncertifiedMerchantMayNotShare()
{
    // The second argument is the certification state, 0 for not passed, as in the isPass column
    // above.
    MyShopFixture f(Sandbox::Seed::pendingMerchant, 0);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    // The last toast text outlives its toast. Without clearing it, a message from an earlier step
    // could satisfy the comparison.
    Kit::Toast::clearLastText();
    TestSupport::click(shop->shareControl);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("认证通过了才能分享店铺哦~"));
    QVERIFY(!shop->ShareViewShow);
    // submitView is the area above the panel that takes the tap for closing it. It must not exist
    // after a refusal.
    QVERIFY(!shop->submitView);
    // The panel is there from the start and merely parked at its hidden position, so its place is
    // checked and not its existence.
    QCOMPARE(shop->shareView->center(), SharePanelSlide::hiddenCentre());
    // The settings still open.
    TestSupport::click(shop->backgroundControl);
    QVERIFY(f.topPageOf<ShopSetupView>());
}

void tst_HomePageView::shareWaitsForTheLink()
{
    MyShopFixture f(Sandbox::Seed::merchant);
    TestSupport::HeldServer held;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    HomePageView *shop = f.openDashboard();
    // These are the page's own overview and link requests. The request made by the share has to be
    // the third.
    QVERIFY(TestSupport::waitFor([&] { return held.held() == 2; }));
    // Before any link: the share asks for it and shows no panel meanwhile, with "#" or not.
    TestSupport::click(shop->shareControl);
    QVERIFY(TestSupport::waitFor([&] { return held.held() == 3; }));
    TestSupport::click(shop->shareControl); // a second tap while it waits asks nothing more
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!shop->ShareViewShow);
    QCOMPARE(shop->shareView->url, QString());
    // The server fails: the user hears why, the panel stays down.
    Kit::Toast::clearLastText();
    held.answerAll();
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    // Nothing is waiting at the server any more, so the failed share has not started another
    // request by itself.
    QCOMPARE(held.held(), 0);
    QVERIFY(!shop->ShareViewShow);
    // "#" is what the page holds while it has no link, and the failure must leave it so. Otherwise
    // the next share would take a broken address for a real one.
    QCOMPARE(shop->webViewUrl, QStringLiteral("#"));
    // Served again, the next tap shares the shop's real link.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
    // This also shows that the failure ended the waiting state. If the page still believed a
    // request was under way, the tap would be ignored like the second one above.
    TestSupport::click(shop->shareControl);
    QVERIFY(TestSupport::waitFor([&] { return shop->ShareViewShow; }));
    const QString link = QStringLiteral("%1/shop.html?seller_id=1002&logo=0").arg(f.sandbox.server().baseUrl());
    QCOMPARE(shop->webViewUrl, link);
    QCOMPARE(shop->shareView->url, link);
    // ShareViewShow is already true when the panel starts to rise, so its final position is waited
    // for separately.
    QVERIFY(TestSupport::waitFor([&] { return shop->shareView->center() == SharePanelSlide::shownCentre(); }));
}

void tst_HomePageView::shareAndHide()
{
    MyShopFixture f(Sandbox::Seed::merchant);
    // Stored before the dashboard opens, so that the link loaded with the page already carries
    // logo=1. Without the stored choice it ends in logo=0, as in the test above.
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("ShowShopLogo"));
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    // The panel's name is checked against the shop's name below, so the overview has to be there
    // before the share.
    QVERIFY(TestSupport::waitFor([&] { return shop->shopPreviewInfo != nullptr; }));
    // Counted after the page has loaded and before the tap, so that a request made by the share
    // would show as a difference.
    const qint64 sent = f.pageRequests();
    TestSupport::click(shop->shareControl);
    QVERIFY(shop->ShareViewShow);
    // The link that came with the page is shared: no further request.
    QCOMPARE(f.pageRequests(), sent);
    ShopAndGoodsShareView *panel = shop->shareView;
    QCOMPARE(panel->url, QStringLiteral("%1/shop.html?seller_id=1002&logo=1").arg(f.sandbox.server().baseUrl()));
    QCOMPARE(panel->Name, QStringLiteral("王记商行旗舰店"));
    QCOMPARE(panel->title, QStringLiteral("正品保障"));
    QCOMPARE(panel->type, 1);
    QVERIFY(TestSupport::waitFor([&] { return panel->center() == SharePanelSlide::shownCentre(); }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("dashboard-share-panel"));
    // A tap above the panel lowers it; a second hide does nothing.
    QVERIFY(shop->submitView);
    TestSupport::click(shop->submitView);
    QVERIFY(!shop->ShareViewShow);
    QVERIFY(TestSupport::waitFor([&] { return panel->center() == SharePanelSlide::hiddenCentre(); }));
    // The panel is already down. Calling this again must neither raise it nor switch the flag
    // back.
    shop->HideShare();
    QVERIFY(!shop->ShareViewShow);
    // Closing the dashboard takes the panel along.
    QPointer<ShopAndGoodsShareView> gone(panel);
    delete shop;
    // Runs deletions that were merely scheduled, in case the panel does not go in the same step as
    // the dashboard.
    f.flush();
    QVERIFY(gone.isNull());
}

void tst_HomePageView::pullDownReloads()
{
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    // The back office renames the shop and a new customer comes: a pull-down shows both.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE shops SET zshop_name = '小李优选2' WHERE seller_id = 1001"), {});
    // Read before the pull-down, so the new figure can be compared with the old one and does not
    // depend on how many visitors the sandbox starts with.
    const QString visitorsBefore = shop->FKLabel->text();
    // Visitors are counted as different people, so the id added here must be neither a customer
    // nor a buyer of this shop yet. Otherwise the figure would not grow by one.
    f.sandbox.server().store().exec(QStringLiteral("INSERT INTO shop_customers (shop_seller_id, custom_id) VALUES (1001, 1156)"), {});
    auto *header = shop->HPTableView->refreshHeader();
    header->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return shop->topLabel->text() == u"小李优选2"; }));
    // section() takes the part after the colon, so a label of "今日访客:230" gives 230 and the
    // expected text ends in 231.
    QCOMPARE(shop->FKLabel->text(), QStringLiteral("今日访客:%1").arg(visitorsBefore.section(u':', 1).toInt() + 1));
    QVERIFY(TestSupport::waitFor([&] { return !header->isRefreshing(); }));
    // Any page of show type 1 closing reloads it too.
    const int before = shop->overviewReplies;
    // Posts by hand the notification that a page opened from here sends on closing, which tests
    // the dashboard's side without opening one.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HomePageViewRefresh"));
    QVERIFY(TestSupport::waitFor([&] { return shop->overviewReplies == before + 1; }));
}

MALL_TEST_MAIN(tst_HomePageView)
#include "tst_HomePageView.moc"
