// The cross-border shelf list as a user meets it, against the sandbox's category 138: what it
// asks for while paging, rows by the stored seller, the certification gate and the goods page's
// address, the notifications of other pages, a reply overtaken by a pull-down, and every request
// under the fault matrix.
#include "TestMain.h"

#include "Common/ShareButton.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaSearchView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "FaultMatrix.h"
#include "Kit/Bundle.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "SeaListSteps.h"
#include "Search/HouseVCCell.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What the list asked the sandbox for, oldest first.
QList<QJsonObject> shelfQueries(MineFixture &f)
{
    // With no action given, the `? = ''` part of the filter holds for each logged row, so these
    // counts cover the whole query log.
    return SeaListSteps::queries(f);
}

// Presents the shelf and waits until exactly `rows` goods are held. Returns null if they never
// come or the page goes away meanwhile, so callers check the result before using it.
SeaBuyChooseVC *shelfOpen(MineFixture &f, int rows = 10)
{
    auto *page = new SeaBuyChooseVC(Kit::Screen::bounds(), 1);
    page->present(f.root());
    // The event loop runs during the waits and may destroy the page. The weak pointer turns that
    // into a null result instead of a dangling one.
    QPointer<SeaBuyChooseVC> weak(page);
    if (!TestSupport::waitFor([weak, rows] { return weak && weak->goodsRows.size() == rows; }))
        return nullptr;
    MineFixture::settle();
    return weak;
}

// Searches only the goods loaded so far and gives -1 for an id that is not among them. The index
// is also the table row in section 0.
int shelfRowOf(SeaBuyChooseVC *page, int goodsId)
{
    for (int i = 0; i < page->goodsRows.size(); ++i) {
        if (page->goodsRows.at(i)->good_id == goodsId)
            return i;
    }
    return -1;
}

// Scrolls the row to the top first, so the list moves with each call. The result is null if the
// cell there is no HouseVCRow.
HouseVCRow *shelfCell(SeaBuyChooseVC *page, int row)
{
    return SeaListSteps::cell(page->HVTableView, row);
}

// Writes the seller type and certification state the rows are drawn by. Call it after storeLogin
// and before the page opens, so that these are the last values written when the first rows are
// made.
void shelfSetSeller(int sellerType, int isPass)
{
    auto &d = Kit::UserDefaults::standardUserDefaults();
    d.setObject(sellerType, QStringLiteral("seller_type"));
    d.setObject(isPass, QStringLiteral("is_pass"));
}

} // namespace

// Each test builds its own MineFixture and logs in before opening the page. The absolute query
// counts rely on this: the log starts empty, and the first load is query 1.
class tst_SeaBuyChooseVC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesThroughTheShelf();
    void reloadsAndNarrowing();
    void rowsByStoredSeller_data();
    void rowsByStoredSeller();
    void tapPassesTheGateAndOpensTheGoods();
    void cartButtonOpensTheSheet();
    void notifications_data();
    void notifications();
    void pageOvertakenByPullDownNeverShows();
    void listRequestsSurviveFaults_data();
    void listRequestsSurviveFaults();
    // There is a single request to disturb here, so the matrix needs no request names, unlike the
    // list's own rows.
    void goodsAddressSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void goodsAddressSurvivesFaults();
};

// Walks the whole shelf: offsets 1, 2, 3 and 4 bring 10, 10, 5 and 0 goods, so the list grows to
// 10, 20 and 25 and then ends.
void tst_SeaBuyChooseVC::pagesThroughTheShelf()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    QCOMPARE(page->titleName, Kit::Bundle::appSetValue(QStringLiteral("OverSeaTitle")));
    // The comparison above would also hold if both titles were empty, so the text itself is
    // checked too.
    QVERIFY(!page->titleName.isEmpty());
    auto queries = shelfQueries(f);
    QCOMPARE(queries.size(), 1);
    // The checks pin JSON types as well as values: toString() gives an empty string for a number,
    // and toInt() gives 0 for a string. Sort and parentid must be strings, the others numbers.
    QCOMPARE(queries.first().value("sort").toString(), QString("0"));
    QCOMPARE(queries.first().value("parentid").toString(), QString("138"));
    QCOMPARE(queries.first().value("offset").toInt(), 1);
    QCOMPARE(queries.first().value("rows").toInt(), 10);
    QCOMPARE(queries.first().value("seller_id").toInt(), 1001);
    TestSupport::screenshot(f.window->window(), "sea-shelf-buyer");

    Kit::RefreshFooter *footer = page->HVTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 20; }));
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    // A page of five does not end the list; only a page without goods does.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 25; }));
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    footer->beginRefreshing();
    // The fourth page adds no rows, so there is no new row count to wait for; the footer's state
    // shows that the answer has come.
    QVERIFY(TestSupport::waitFor([footer] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->goodsRows.size(), 25);
    queries = shelfQueries(f);
    QCOMPARE(queries.size(), 4);
    QCOMPARE(queries.at(3).value("offset").toInt(), 4);
    // The page number has moved on to 4 although that page brought no goods.
    QCOMPARE(page->dataFrom, 4);
    // Ids stay unique and in the shelf's order across the pages.
    QSet<int> ids;
    for (const auto &goods : page->goodsRows)
        ids.insert(goods->good_id);
    // A set drops duplicates, so 25 ids for 25 rows means no goods came twice.
    QCOMPARE(ids.size(), 25);

    // A pull-down reloads page 1 and leaves the footer ended.
    page->HVTableView->refreshHeader()->beginRefreshing();
    // Falling from 25 to 10 shows that page 1 replaced the rows; appending it would have given 35.
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 10; }));
    QVERIFY(!page->HVTableView->refreshHeader()->isRefreshing());
    QCOMPARE(footer->state(), Kit::RefreshState::NoMoreData);
    QCOMPARE(shelfQueries(f).last().value("offset").toInt(), 1);
}

// The query log is the clock of this test. Three pages make queries 1 to 3, the reload is 4, the
// empty page 5, the narrowed pull 6, the second reload 7 and the pull without conditions 8.
void tst_SeaBuyChooseVC::reloadsAndNarrowing()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    Kit::RefreshFooter *footer = page->HVTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 20; }));
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 25; }));
    // The put-on-shelf page's reload asks the page held, alone.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("putawayViewNotification"));
    // Page 3 holds five goods. They replace the 25 rows held, so the first two pages are gone from
    // the list until a pull-down.
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 5; }));
    QCOMPARE(shelfQueries(f).last().value("offset").toInt(), 3);
    footer->beginRefreshing();
    // Page 4 is empty and leaves the row count at 5, so the wait goes by the number of logged
    // queries instead.
    QVERIFY(TestSupport::waitFor([&f] { return shelfQueries(f).size() == 5; }));
    QCOMPARE(shelfQueries(f).last().value("offset").toInt(), 4);
    // The load-more must be over before the next step swaps the rows, or its answer could arrive
    // in the middle of the checks.
    QVERIFY(TestSupport::waitFor([footer] { return !footer->isRefreshing(); }));

    // The search page's conditions: its goods at once, then the pulls ask with its keyword.
    PMInfoList five;
    // Builds five goods with ids 900101 to 900105. Each is a copy of the first row's PMInfo,
    // because goodsRows holds shared pointers and changing the original would change the page's
    // own row.
    for (int i = 0; i < 5; ++i) {
        auto goods = std::make_shared<PMInfo>(*page->goodsRows.value(0, std::make_shared<PMInfo>()));
        goods->good_id = 900101 + i;
        five << goods;
    }
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr,
        { { QStringLiteral("SortSearchKeyWordDictionary"), QVariantMap { { QStringLiteral("keyword"), QStringLiteral("奶粉") } } },
          { QStringLiteral("PMinfo"), QVariant::fromValue(five) } });
    // There is no wait after the post: the page must have taken over the goods by the time
    // postNotificationName returns, and the table must report the same five rows.
    QCOMPARE(page->goodsRows.size(), 5);
    QCOMPARE(page->goodsRows.first()->good_id, 900101);
    QCOMPARE(page->HVTableView->numberOfRowsInSection(0), 5);
    page->HVTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&f] { return shelfQueries(f).size() == 6; }));
    QJsonObject narrowed = shelfQueries(f).last();
    QCOMPARE(narrowed.value("keyword").toString(), QString("奶粉"));
    // The keyword request is a different one, not the shelf's with a keyword added: sort and
    // category are absent altogether.
    QVERIFY(!narrowed.contains("sort"));
    QVERIFY(!narrowed.contains("parentid"));
    QCOMPARE(narrowed.value("offset").toInt(), 1);
    // A query is logged before its answer reaches the page. Without this wait the loop below could
    // still read the five goods handed over by the notification.
    QVERIFY(TestSupport::waitFor([page] { return !page->HVTableView->refreshHeader()->isRefreshing(); }));
    for (const auto &goods : page->goodsRows)
        QVERIFY2(goods->good_name.contains(QStringLiteral("奶粉")), qPrintable(goods->good_name));
    // A reload asks the shelf's own request even while narrowed.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("putawayViewNotification"));
    // The conditions are still held at this point, yet the seventh query carries the category
    // again.
    QVERIFY(TestSupport::waitFor([&f] { return shelfQueries(f).size() == 7; }));
    QCOMPARE(shelfQueries(f).last().value("parentid").toString(), QString("138"));
    // Without conditions the pulls go back to the shelf's request.
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr, { { QStringLiteral("SortSearchKeyWordDictionary"), QVariantMap() } });
    // The empty map has cleared the conditions, so this pull asks by category and without a
    // keyword, as the very first load did.
    page->HVTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&f] { return shelfQueries(f).size() == 8; }));
    QCOMPARE(shelfQueries(f).last().value("parentid").toString(), QString("138"));
    QVERIFY(!shelfQueries(f).last().contains("keyword"));
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 10; }));
}

// The rows vary seller type, certification state and goods. 900010 has a hidden price and 900001 a
// shown one, so the same uncertified merchant sees "*****" for the first and the shop price for
// the second.
void tst_SeaBuyChooseVC::rowsByStoredSeller_data()
{
    QTest::addColumn<int>("sellerType");
    QTest::addColumn<int>("isPass");
    QTest::addColumn<int>("goods");
    QTest::addColumn<QString>("price"); // "shops", "sell" or the text shown
    QTest::addColumn<bool>("cartHidden");
    QTest::addColumn<QString>("shot");
    QTest::newRow("merchant, passed, hidden price") << 1 << 1 << 900010 << "shops" << false << "sea-shelf-merchant";
    QTest::newRow("merchant, not passed, hidden price") << 1 << 0 << 900010 << "*****" << true << "sea-shelf-masked";
    QTest::newRow("merchant, not passed, shown price") << 1 << 0 << 900001 << "shops" << false << "";
    // State 2 masks the price just as state 0 does, but the cart button stays.
    QTest::newRow("merchant, in review, hidden price") << 1 << 2 << 900010 << "*****" << false << "";
    QTest::newRow("promoter: merchant layout") << 3 << 0 << 900010 << "member" << false << "sea-shelf-promoter";
    // Type 0 is not masked even with state 0 and a hidden price: it sees the selling price.
    QTest::newRow("seller") << 0 << 0 << 900010 << "sell" << false << "";
}

// Opens the shelf as the stored seller and compares the cell with the goods the page itself holds,
// so the expected prices follow the sandbox's data instead of being written down here.
void tst_SeaBuyChooseVC::rowsByStoredSeller()
{
    QFETCH(int, sellerType);
    QFETCH(int, isPass);
    QFETCH(int, goods);
    QFETCH(QString, price);
    QFETCH(bool, cartHidden);
    QFETCH(QString, shot);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::merchant, isPass);
    shelfSetSeller(sellerType, isPass);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    const int row = shelfRowOf(page, goods);
    QVERIFY(row >= 0);
    // The reference points into the page's goods. It holds only while the page keeps that row, so
    // no reload may come before the last use.
    const PMInfo &info = *page->goodsRows.at(row);
    HouseVCRow *cell = shelfCell(page, row);
    QVERIFY(cell);
    // This button is hidden for each kind of seller in the table; only the cart button varies.
    QCOMPARE(cell->SJBtn->isHidden(), true);
    QCOMPARE(cell->BuyBtn->isHidden(), cartHidden);
    // The cell's class tells the layout: "member" needs a HouseVCShopCell with both prices, the
    // other rows a HouseVCCell.
    if (price == u"member") {
        auto *shop = qobject_cast<HouseVCShopCell *>(cell);
        QVERIFY(shop);
        QCOMPARE(shop->SellerPrize->text(), HouseVCRules::yuanText(info.sell_price));
        QCOMPARE(shop->ShopPrize->text(), HouseVCRules::yuanText(info.shops_price));
    } else {
        auto *buyer = qobject_cast<HouseVCCell *>(cell);
        QVERIFY(buyer);
        // "shops" and "sell" choose a price of the goods, formatted by yuanText; anything else,
        // such as "*****", is the literal text expected.
        const QString expected = price == u"shops" ? HouseVCRules::yuanText(info.shops_price)
            : price == u"sell"                     ? HouseVCRules::yuanText(info.sell_price)
                                                   : price;
        QCOMPARE(buyer->JYJLabel->text(), expected);
        // The market price is masked together with the main one. Otherwise it is the prefix plus
        // market_price exactly as received, without yuanText.
        QCOMPARE(buyer->SHJLabel->text(), price == u"*****" ? price : QStringLiteral("市场价：¥") + info.market_price);
        QVERIFY(buyer->PJLabel->isHidden());
        QVERIFY(buyer->LRLabel->isHidden());
    }
    if (!shot.isEmpty())
        TestSupport::screenshot(f.window->window(), shot);
}

void tst_SeaBuyChooseVC::tapPassesTheGateAndOpensTheGoods()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::merchant, 0);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    // Masked goods stop at the gate.
    Kit::Toast::clearLastText();
    // The last toast text has just been cleared, so the wait below can only be met by a toast that
    // this tap raises.
    TestSupport::click(shelfCell(page, shelfRowOf(page, 900010))->contentView());
    QVERIFY(waitForToast(QStringLiteral("完成商户认证后可查看更多信息!")));
    QVERIFY(f.pages<SeaGoodShowView>().isEmpty());
    // Goods with their price shown open with the address filled in.
    const int row = shelfRowOf(page, 900003);
    TestSupport::click(shelfCell(page, row)->contentView());
    // The page does not open within the tap: the address comes from a request to the sandbox
    // first, hence the wait.
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaGoodShowView>().isEmpty(); }));
    SeaGoodShowView *goods = f.pages<SeaGoodShowView>().first();
    QCOMPARE(goods->pmInfo->good_id, 900003);
    // Only the end of the address is compared, which leaves the host open and ties pid to the
    // goods tapped.
    QVERIFY2(goods->Url.endsWith(QStringLiteral("/goods.html?pid=900003&from=app")), qPrintable(goods->Url));
    QVERIFY(!goods->Url.contains(u'#'));
    QCOMPARE(goods->titleName, page->goodsRows.at(row)->good_name);
    QVERIFY(MineFixture::settle());
}

void tst_SeaBuyChooseVC::cartButtonOpensTheSheet()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    // The search icon opens the cross-border search for category 138.
    TestSupport::click(page->SearchBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaSearchView>().isEmpty(); }));
    // The category travels in BrandID.
    QCOMPARE(f.pages<SeaSearchView>().first()->BrandID.toInt(), 138);
    // The search page lies over the shelf and has to go before a row's button can be tapped.
    f.closePagesBut(page);
    TestSupport::click(shelfCell(page, 1)->BuyBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaSelectGoods>().isEmpty(); }));
    SeaSelectGoods *sheet = f.pages<SeaSelectGoods>().first();
    // Compares shared pointers: the sheet must hold the very object of row 1, not a copy with
    // equal fields.
    QCOMPARE(sheet->mpInfo, page->goodsRows.at(1));
    QCOMPARE(sheet->type, 0);
    // The sheet is listed as a page before its OK button exists, so the button is waited for
    // separately.
    QVERIFY(TestSupport::waitFor([sheet] { return sheet->okBtn != nullptr; }));
    QVERIFY(MineFixture::settle());
}

void tst_SeaBuyChooseVC::notifications_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("isFromScore");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("rotary");
    QTest::newRow("ShowScoremall") << "ShowScoremall" << 1 << false << false;
    QTest::newRow("ShowBigRotary") << "ShowBigRotary" << 1 << false << true;
    QTest::newRow("ShowChoose after ShowScoremall") << "ShowChoose" << 0 << true << false;
}

void tst_SeaBuyChooseVC::notifications()
{
    QFETCH(QString, name);
    QFETCH(int, isFromScore);
    QFETCH(bool, listShown);
    QFETCH(bool, rotary);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    // Hiding the list must not move it, so its frame is kept for comparison after the
    // notification.
    const QRectF place = page->HVTableView->frame();
    auto &center = Kit::NotificationCenter::defaultCenter();
    // A list that is already shown would pass the ShowChoose row without any work, so it is hidden
    // first.
    if (name == u"ShowChoose")
        center.postNotificationName(QStringLiteral("ShowScoremall"));
    int rotaries = 0;
    QObject listener;
    // Registered after the preparing post, so only the notification under test can be counted. The
    // listener is declared after the counter and is therefore destroyed before it.
    center.addObserver(&listener, QStringLiteral("GoBigRotary"), [&rotaries](const Kit::Notification &) { ++rotaries; });
    center.postNotificationName(name);
    // The checks follow the post directly, so the page has to react within it. The flag is kept in
    // the user defaults: 1 for the two score pages, 0 for the list.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromScore")).toInt(), isFromScore);
    QCOMPARE(page->HVTableView->isHidden(), !listShown);
    QCOMPARE(page->HVTableView->isUserInteractionEnabled(), listShown);
    QCOMPARE(page->HVTableView->frame(), place);
    QCOMPARE(rotaries, rotary ? 1 : 0);
}

void tst_SeaBuyChooseVC::pageOvertakenByPullDownNeverShows()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    const int firstId = page->goodsRows.first()->good_id;
    // Page 2 comes late; a pull-down goes out meanwhile and is answered first.
    Sandbox::Fault slow;
    // Added after the first load and limited to one use, so the delay of 1500 ms falls on page 2
    // alone and the pull-down is answered at once.
    slow.action = QStringLiteral("get_OverseasGoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    Kit::RefreshFooter *footer = page->HVTableView->refreshFooter();
    footer->beginRefreshing();
    // Query 1 was the first load, so a count of 2 means the sandbox has taken page 2. A pull-down
    // sent earlier could use up the delay in its place.
    QVERIFY(TestSupport::waitFor([&f] { return f.sandbox.server().store().value(
                                                   QStringLiteral("SELECT COUNT(*) FROM cross_border_queries")).toInt() == 2; }));
    page->HVTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return !page->HVTableView->refreshHeader()->isRefreshing(); }));
    // The late page 2 arrives after the pull-down's page 1: it stops the footer and adds nothing.
    QVERIFY(TestSupport::waitFor([footer] { return !footer->isRefreshing(); }));
    // Lets work still queued by the late answer run, so that rows added a moment later would not
    // be missed. Had page 2 been accepted, the list would now hold 20.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->goodsRows.size(), 10);
    QCOMPARE(page->goodsRows.first()->good_id, firstId);
    QCOMPARE(page->HVTableView->numberOfRowsInSection(0), 10);
    // The next load-more asks for page 2 again and appends it once.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->goodsRows.size() == 20; }));
    QSet<int> ids;
    for (const auto &goods : page->goodsRows)
        ids.insert(goods->good_id);
    QCOMPARE(ids.size(), 20);
}

void tst_SeaBuyChooseVC::listRequestsSurviveFaults_data()
{
    // Crosses the three ways the list is requested with the kinds of fault; the names come back as
    // `request` in the test.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("first load"), QStringLiteral("pull-down"),
                                        QStringLiteral("load-more") });
}

void tst_SeaBuyChooseVC::listRequestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    // For the first load the page is created inside the step, so the lambdas capture this pointer
    // by reference and see it once it is set.
    QPointer<SeaBuyChooseVC> page;
    // Opening the page is itself the first load, so for that request it must not happen before the
    // fault is in place.
    if (request != u"first load") {
        page = shelfOpen(f);
        QVERIFY(page);
    }
    // Stays empty until a retry runs, which keeps "no retry took place" apart from any real footer
    // state.
    std::optional<Kit::RefreshState> footerAfterFailure;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = QStringLiteral("get_OverseasGoods");
    // The fault matrix is told of the one table that may change while this request is made.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The list says nothing of a failure of its own.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    if (request == u"first load") {
        step.act = [&] {
            page = new SeaBuyChooseVC(Kit::Screen::bounds(), 1);
            page->present(f.root());
        };
        // The retry pulls the existing page down; running the action again would present a second
        // one.
        step.retry = [&] { page->HVTableView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [&] { return page && page->goodsRows.size() == 10; };
    } else if (request == u"pull-down") {
        step.act = [&] { page->HVTableView->refreshHeader()->beginRefreshing(); };
        // A failed pull-down leaves an empty list, as the shelf always did.
        step.succeeded = [&] { return page->goodsRows.size() == 10; };
    } else {
        step.act = [&] { page->HVTableView->refreshFooter()->beginRefreshing(); };
        // A failure is no end of the list: the footer is ready for another try.
        step.retry = [&] {
            // The state has to be read before the new attempt, which changes it.
            footerAfterFailure = page->HVTableView->refreshFooter()->state();
            step.act();
        };
        step.succeeded = [&] { return page->goodsRows.size() == 20; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(page);
    QVERIFY(TestSupport::waitFor([&] { return !page->HVTableView->refreshHeader()->isRefreshing(); }));
    if (request == u"load-more") {
        // Checked for a value first: an empty optional would mean that the retry, and with it the
        // state check, never ran.
        QVERIFY(footerAfterFailure && *footerAfterFailure == Kit::RefreshState::Idle);
        // The page that failed was asked again: page 2, once, after page 1.
        QCOMPARE(page->goodsRows.size(), 20);
        QSet<int> ids;
        for (const auto &goods : page->goodsRows)
            ids.insert(goods->good_id);
        QCOMPARE(ids.size(), 20);
        // The failed attempt must not advance the page number: after one failure and one success
        // it is 2, not 3.
        QCOMPARE(page->dataFrom, 2);
    } else {
        QCOMPARE(page->goodsRows.size(), 10);
    }
}

// A tap on a row asks LoginService for the page address before the goods page opens, and this is
// the request put under fault.
void tst_SeaBuyChooseVC::goodsAddressSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaBuyChooseVC *page = shelfOpen(f);
    QVERIFY(page);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Looks up the cell on each call, since an earlier attempt may have left the table scrolled or
    // its cells rebuilt.
    step.act = [&] { TestSupport::click(shelfCell(page, 0)->contentView()); };
    step.succeeded = [&f] { return !f.pages<SeaGoodShowView>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // Repeated taps must end in one goods page, so a failed attempt may not leave a page behind
    // that opens later.
    QCOMPARE(f.pages<SeaGoodShowView>().size(), 1);
    QVERIFY(MineFixture::settle());
}

// The class is declared in this .cpp with Q_OBJECT, so the moc output has to be included after it.
MALL_TEST_MAIN(tst_SeaBuyChooseVC)
#include "tst_SeaBuyChooseVC.moc"
