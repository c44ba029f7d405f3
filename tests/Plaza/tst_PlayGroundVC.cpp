/*
 * Drives the native plaza page against the sandbox server and checks both what it shows and what
 * it sends. Most tests open the page with openPlaza(), wait in waitShown() until sections and grid
 * are filled and the network is idle, then act through taps, the refresh header or the footer.
 * Results are read from the page's own data, from the pages opened above it and from the request
 * lines the fixture recorded. The fault tests start from the same loaded page, so a fault hits the
 * request under test and not the first load.
 */
#include "FaultMatrix.h"
#include "PlazaFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Account/LoginView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageLoader.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Plaza/PGHotCollectView.h"
#include "Plaza/PlayGroundVC.h"
#include "Plaza/PlayGroundView.h"
#include "Plaza/PlazaPageRules.h"
#include "Plaza/PlazaSectionCell.h"
#include "Points/ScoreGoodsInfo.h"
#include "Search/GoodsListVC.h"

// The native plaza page as a new user meets it, created on the root view as any page would:
// the sandbox's shop sections and hot goods, header and row taps (and how they differ from a
// shop front's), the guest's login, the certification gate, paging to the end and through a
// failed page, pull-down, go-to-top, and every request through the fault matrix.
class tst_PlayGroundVC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sectionsAsSeeded();
    void headerOpensShop_data();
    void headerOpensShop();
    void rowTaps_data();
    void rowTaps();
    void guestType8PassesLoginAndProceeds();
    void gridPagesToTheEndThroughAFailedPage();
    void pageAnsweringAfterPullDownIsDropped();
    void goTopAroundOneScreen();
    void plazaTabUnchanged();
    void sectionsSurviveFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void sectionsSurviveFaults();
    void hotGoodsPageSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void hotGoodsPageSurvivesFaults();
    void hotGoodsTapSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void hotGoodsTapSurvivesFaults();
    void activityTapSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void activityTapSurvivesFaults();
    void screenshot();

private:
    PlayGroundVC *openPlaza();
    bool waitShown() const;
    void tapRow(int section, int row, int button);
    QString shape() const;
    std::unique_ptr<PlazaFixture> f;
    // The waiting lambdas test this pointer first, because it turns null if the page is destroyed
    // while they poll.
    QPointer<PlayGroundVC> page;
};

void tst_PlayGroundVC::init()
{
    f = std::make_unique<PlazaFixture>();
    // This is the certified seller that the tests assume by default. A test that needs another
    // user must change the login before openPlaza(), because the page sends its first requests on
    // creation.
    f->storeLogin(Sandbox::Seed::seller, 1);
}

void tst_PlayGroundVC::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Returns without waiting for any reply. Call waitShown() before reading the sections or the grid.
PlayGroundVC *tst_PlayGroundVC::openPlaza()
{
    page = new PlayGroundVC(Kit::Screen::bounds());
    f->root()->addSubview(page);
    page->show();
    return page;
}

// Sections and the grid's first page are in, and no request of the page is on its way.
bool tst_PlayGroundVC::waitShown() const
{
    // All parts are needed: the sections and the grid come from separate requests, and an idle
    // page alone could also be one whose load failed. findChildren() searches the whole widget
    // tree, so requests owned by nested views count as well.
    return TestSupport::waitFor([this] {
        return page && !page->DataSource.isEmpty() && page->CollectView->IsHaveData()
            && page->findChildren<X_Net *>().isEmpty();
    }) && PlazaFixture::quiet();
}

// Taps one button of a row the way a user would, after bringing the row into view. The method
// returns void because QVERIFY leaves the function with a plain return.
void tst_PlayGroundVC::tapRow(int section, int row, int button)
{
    const Kit::IndexPath path { section, row };
    page->MainTableView->scrollToRowAtIndexPath(path, Kit::TableViewScrollPosition::Top, false);
    // The scroll has to be worked through before the cell is asked for, since the table may have
    // no cell for a row that is not laid out.
    QVERIFY(TestSupport::runQueued());
    auto *cell = qobject_cast<PlazaSectionCell *>(page->MainTableView->cellForRowAtIndexPath(path));
    QVERIFY(cell);
    TestSupport::click(cell->buttons.at(button));
}

// Puts the whole list into one string, so that a single comparison covers order, row types and
// item counts. "1:A/1,C/3" means shop 1 with a row of type A holding one item and then a row of
// type C holding three; a shop without rows ends at its colon, as in "170001:".
QString tst_PlayGroundVC::shape() const
{
    QStringList parts;
    // The page is reached through a pointer, so its lists are not const even in this const method;
    // as_const keeps the loop from detaching them.
    for (const auto &section : std::as_const(page->DataSource)) {
        QStringList rows;
        for (const auto &row : std::as_const(section->Data))
            rows << QStringLiteral("%1/%2").arg(row->typeText()).arg(row->Data.size());
        parts << section->vid.toString() + u':' + rows.join(u',');
    }
    return parts.join(u'|');
}

void tst_PlayGroundVC::sectionsAsSeeded()
{
    openPlaza();
    QVERIFY(waitShown());
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Empty rows are dropped; the shop whose rows are all empty keeps its header.
    QCOMPARE(shape(), QStringLiteral("1:A/1,C/3,D/5,B/1|2:D/2|170001:"));
    QCOMPARE(page->MainTableView->numberOfSections(), 3);
    QCOMPARE(page->MainTableView->numberOfRowsInSection(2), 0);
    QCOMPARE(page->DataSource.at(1)->logo, QString());
    QCOMPARE(page->DataSource.at(2)->logo, QString());
    // The table ends 50 above the bottom of the screen (60 + H - 110 = H - 50). The button below
    // ends at H - 59, so it floats 9 above that edge and 10 from the right side.
    QCOMPARE(page->MainTableView->frame(), QRectF(0, 60, W, H - 110));
    QCOMPARE(page->GoTopBtn->frame(), QRectF(W - 50, H - 99, 40, 40));
    QVERIFY(page->GoTopBtn->isHidden());
    // One height for each of the first shop's rows, in the order A, C, D, B. For a width of 300
    // that makes about 112.4, 100, 100 and 0, so the row of unknown type still counts as a row but
    // takes no space.
    const QList<double> heights { W / 2.67, W / 3, W * 0.25 / 0.75, 0 };
    for (int row = 0; row < heights.size(); ++row)
        QCOMPARE(page->MainTableView->rectForRowAtIndexPath(Kit::IndexPath { 0, row }).height(), heights.at(row));
    // The row of an unknown type is an unfilled cell.
    page->MainTableView->scrollToRowAtIndexPath(Kit::IndexPath { 0, 3 }, Kit::TableViewScrollPosition::Top, false);
    QVERIFY(TestSupport::runQueued());
    // A row of height 0 may have no cell at all, so a null result is accepted, and only a cell
    // that exists is checked for being unfilled.
    auto *blank = qobject_cast<PlazaSectionCell *>(page->MainTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 3 }));
    if (blank)
        QVERIFY(!blank->Model);
    // The grid closes the list: ten goods under the title, at its own height.
    QCOMPARE(page->MainTableView->tableFooterView(), static_cast<QWidget *>(page->CollectView));
    QCOMPARE(page->CollectView->ListDataSource.size(), 10);
    QCOMPARE(page->CollectView->TitleArr.size(), 1);
    QCOMPARE(page->CollectView->frame().height(), PlazaPageRules::gridHeight(10, W));
    // Two requests at creation, the grid's without a shop filter.
    QCOMPARE(f->sentLines(QStringLiteral("get_square_top_list")).size(), 1);
    const QStringList grid = f->sentLines(QStringLiteral("get_hot_goods_list"));
    QCOMPARE(grid.size(), 1);
    QVERIFY(!grid.first().contains(QStringLiteral("vid")));
}

void tst_PlayGroundVC::headerOpensShop_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("vid");
    QTest::newRow("first shop") << 0 << 1;
    QTest::newRow("shop without logo") << 1 << 2;
    QTest::newRow("shop without rows") << 2 << 170001;
}

void tst_PlayGroundVC::headerOpensShop()
{
    QFETCH(int, section);
    QFETCH(int, vid);
    openPlaza();
    QVERIFY(waitShown());
    // The position comes from the header and not from a row, because the third shop has no rows to
    // scroll to.
    const QRectF at = page->MainTableView->rectForHeaderInSection(section);
    page->MainTableView->setContentOffset(QPointF(0, at.top()));
    QVERIFY(TestSupport::runQueued());
    QWidget *header = page->MainTableView->headerViewForSection(section);
    QVERIFY(header);
    TestSupport::click(header);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ShopInfoView>().isEmpty(); }));
    QCOMPARE(f->pages<ShopInfoView>().first()->Vid.toInt(), vid);
}

void tst_PlayGroundVC::rowTaps_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("merchant"); // an uncertified merchant instead of a certified seller
    QTest::addColumn<QString>("opens");
    // Compared only for ShopInfoView and GoodsListVC; the 0 in other rows is a filler.
    QTest::addColumn<int>("detail"); // the shop id, the brand id
    // How many more address requests the tap causes, not the total since the page opened.
    QTest::addColumn<int>("addressRequests");
    QTest::addColumn<QString>("toast");
    // A shop item opens the shop whose section holds it, the later of two.
    QTest::newRow("shop item in one section") << 0 << 0 << 0 << false << "ShopInfoView" << 1 << 0 << "";
    // Button 3 lies in the first shop's section, yet shop 2 opens, because the same item appears
    // again in the second section. The next row taps that other copy and must end at the same
    // shop.
    QTest::newRow("shop item in two sections") << 0 << 2 << 3 << false << "ShopInfoView" << 2 << 0 << "";
    QTest::newRow("same shop item in the later section") << 1 << 0 << 0 << false << "ShopInfoView" << 2 << 0 << "";
    // Unlike a shop front: activity goods open without asking for the goods-page address.
    QTest::newRow("activity goods at once") << 0 << 1 << 0 << false << "GoodsDetailView" << 0 << 0 << "";
    QTest::newRow("activity goods, uncertified merchant") << 0 << 1 << 0 << true << "" << 0 << 0
                                                          << "完成商户认证后可查看更多信息!";
    QTest::newRow("points goods after the address") << 0 << 1 << 1 << false << "ScoreGoodsInfo" << 0 << 1 << "";
    QTest::newRow("topic after the address") << 0 << 1 << 2 << false << "TopicWebView" << 0 << 1 << "";
    QTest::newRow("web page") << 0 << 2 << 0 << false << "UseTipWebView" << 0 << 0 << "";
    // Unlike a shop front: the brand list without the shop-goods bar.
    QTest::newRow("brand list") << 0 << 2 << 2 << false << "GoodsListVC" << 5101 << 0 << "";
    // The empty toast is compared too, so this tap has to stay silent as well as open nothing.
    QTest::newRow("activity 12 (type 12 item leads nowhere)") << 1 << 0 << 1 << false << "" << 0 << 0 << "";
}

void tst_PlayGroundVC::rowTaps()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(bool, merchant);
    QFETCH(QString, opens);
    QFETCH(int, detail);
    QFETCH(int, addressRequests);
    QFETCH(QString, toast);
    // Replaces the login from init() before the page exists, so that the page is built and loaded
    // for the merchant.
    if (merchant)
        f->storeLogin(Sandbox::Seed::merchant, 0);
    openPlaza();
    QVERIFY(waitShown());
    // The last toast text outlives a single tap, so an old message could fail the rows that expect
    // none.
    Kit::Toast::clearLastText();
    // Taken after the load, so that address requests made while the page opened are not charged to
    // the tap.
    const int configBefore = f->configRequests();
    tapRow(section, row, button);
    if (opens.isEmpty()) {
        // There is no event to wait for when nothing should open, so the test lets all activity
        // end before it looks. Checking at once would pass even if a page were still on its way.
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(page), QString());
        QCOMPARE(Kit::Toast::lastText(), toast);
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(page) == opens; }));
    // The page can be up while a request is still to be sent, so the count is read only after
    // things have calmed down.
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->configRequests() - configBefore, addressRequests);
    if (opens == u"ShopInfoView")
        QCOMPARE(f->pages<ShopInfoView>().first()->Vid.toInt(), detail);
    if (opens == u"GoodsListVC") {
        auto *list = f->pages<GoodsListVC>().value(0);
        QVERIFY(list);
        QCOMPARE(list->Brand_id.toInt(), detail);
        // The plaza tab opens the same list with this flag set, so the two callers must not be
        // merged without keeping the difference.
        QVERIFY(!list->isShopGoods);
    }
    // Opening goods must be recorded exactly once, not once per reply or per view.
    if (opens == u"GoodsDetailView")
        QCOMPARE(f->first->events().size(), 1);
}

void tst_PlayGroundVC::guestType8PassesLoginAndProceeds()
{
    f->asGuest();
    openPlaza();
    QVERIFY(waitShown());
    // This is the points goods item from the rowTaps table, which for a logged-in user opens
    // ScoreGoodsInfo.
    tapRow(0, 1, 1);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    // The login comes before the activity request, so nothing may have been sent for the guest
    // yet.
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), 0);
    LoginView *login = f->pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    // No second tap is made: the page has to remember the first one and carry it out after the
    // login.
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
    // Exactly one request shows that the tap was resumed once, neither lost nor repeated.
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), 1);
}

void tst_PlayGroundVC::gridPagesToTheEndThroughAFailedPage()
{
    openPlaza();
    QVERIFY(waitShown());
    auto *grid = page->CollectView;
    auto *footer = page->MainTableView->refreshFooter();
    auto loadMore = [&] { footer->beginRefreshing(); };
    // A refused page loses nothing: the next load-more asks for it again.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_hot_goods_list");
    fault.mode = Sandbox::Fault::Mode::Code;
    // The fault is used up by one request. It is added after waitShown(), so it hits the first
    // load-more and leaves the retry below alone.
    fault.times = 1;
    f->sandbox.server().addFault(fault);
    loadMore();
    QVERIFY(TestSupport::waitFor([&] { return grid->findChildren<X_Net *>().isEmpty() && !footer->isRefreshing(); }));
    // Page must not move on a refusal. If it were already 2, the next load-more would ask for page
    // 3 and goods 11 to 20 would be missing.
    QCOMPARE(grid->Page, 1);
    QCOMPARE(grid->ListDataSource.size(), 10);
    // The sandbox has 25 goods in pages of ten, so the list grows from 10 to 20 and then by a last
    // page of five.
    for (int expected : { 20, 25 }) {
        loadMore();
        QVERIFY(TestSupport::waitFor([&] { return grid->ListDataSource.size() == expected && !footer->isRefreshing(); }));
    }
    // Index 10 is the first goods of page 2. Its id shows that the new page was appended and not
    // page 1 once more.
    QCOMPARE(grid->ListDataSource.at(10)->goods_id.toInt(), 140009);
    // One more request after the 25th goods must end the paging without adding or losing any.
    loadMore();
    QVERIFY(TestSupport::waitFor([&] { return grid->IsOver && footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(grid->ListDataSource.size(), 25);
    QCOMPARE(grid->frame().height(), PlazaPageRules::gridHeight(25, Kit::Screen::width()));
    // A pull-down reloads sections and grid, and load-more works again.
    page->MainTableView->refreshHeader()->beginRefreshing();
    // The count of 2 covers the load at creation and this reload. The grid must fall from 25 to
    // 10, since a reload replaces the list and does not append to it.
    QVERIFY(TestSupport::waitFor([&] {
        return f->sentLines(QStringLiteral("get_square_top_list")).size() == 2 && grid->ListDataSource.size() == 10
            && page->findChildren<X_Net *>().isEmpty();
    }));
    QVERIFY(PlazaFixture::quiet());
    QVERIFY(footer->state() != Kit::RefreshState::NoMoreData);
    QVERIFY(!page->MainTableView->refreshHeader()->isRefreshing());
    // Going from 10 to 20 shows that the paging position was reset along with the list; otherwise
    // the grid would still count as finished.
    loadMore();
    QVERIFY(TestSupport::waitFor([&] { return grid->ListDataSource.size() == 20; }));
}

void tst_PlayGroundVC::pageAnsweringAfterPullDownIsDropped()
{
    openPlaza();
    QVERIFY(waitShown());
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_hot_goods_list");
    slow.mode = Sandbox::Fault::Mode::Delay;
    // Long enough for the reload started below to overtake this page's reply.
    slow.delayMs = 600;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    page->MainTableView->refreshFooter()->beginRefreshing();
    // The count of 2 is the first load plus this load-more. The pull-down must wait for it, or the
    // reload could use up the single delay and the replies would arrive in their normal order.
    QVERIFY(TestSupport::waitFor([&] { return f->sentLines(QStringLiteral("get_hot_goods_list")).size() == 2; }));
    page->MainTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return f->sentLines(QStringLiteral("get_hot_goods_list")).size() == 3; }));
    // Once no request object is left, the late page has either been answered or been given up, so
    // the size below is final. A late page that was still appended would make it 20.
    QVERIFY(TestSupport::waitFor([&] { return page->findChildren<X_Net *>().isEmpty(); }));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(page->CollectView->ListDataSource.size(), 10);
    QCOMPARE(page->CollectView->ListDataSource.first()->goods_id.toInt(), 100200);
}

void tst_PlayGroundVC::goTopAroundOneScreen()
{
    openPlaza();
    QVERIFY(waitShown());
    const double H = Kit::Screen::height();
    auto *table = page->MainTableView;
    // Without this much content, the offsets used below could not be reached.
    QVERIFY(table->contentSize().height() > 2 * H);
    // A jump of a full screen leaves the tracked offset where it was.
    table->setContentOffset(QPointF(0, H));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->ContentSizeY, 0.0);
    QVERIFY(page->GoTopBtn->isHidden());
    table->setContentOffset(QPointF(0, 0));
    // A slow scroll past one screen shows the button.
    for (double y : { H / 3, 2 * H / 3, H - 1 }) {
        table->setContentOffset(QPointF(0, y));
        QVERIFY(TestSupport::runQueued());
    }
    QVERIFY(page->GoTopBtn->isHidden());
    table->setContentOffset(QPointF(0, H + 20));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!page->GoTopBtn->isHidden());
    TestSupport::click(page->GoTopBtn);
    // Polled because the way back to the top may take several steps.
    QVERIFY(TestSupport::waitFor([&] { return table->contentOffset().y() == 0; }));
    QVERIFY(page->GoTopBtn->isHidden());
    // The tracked offset has to return to 0 with the table, or the next scroll would be measured
    // from the old position.
    QCOMPARE(page->ContentSizeY, 0.0);
}

void tst_PlayGroundVC::plazaTabUnchanged()
{
    // The plaza tab still shows its web page, and sends none of this page's requests.
    auto *tab = new PlayGroundView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(tab);
    QVERIFY(TestSupport::waitFor([&] {
        return !tab->webView->isLoading() && tab->webView->url().path() == u"/brand_gathering.html";
    }));
    // A count of zero means something only after the tab has had time to send whatever it is going
    // to send.
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->sentLines(QStringLiteral("get_square_top_list")).size(), 0);
    QCOMPARE(f->sentLines(QStringLiteral("get_hot_goods_list")).size(), 0);
}

void tst_PlayGroundVC::sectionsSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    openPlaza();
    QVERIFY(waitShown());
    // Keeps the section pointers shown before the fault. A reload builds new objects, so the lists
    // differ even when the shops in them are the same.
    const auto sections = page->DataSource;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("SquareMainService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_square_top_list");
    // A pull-down reloads the grid as well; the action named above limits the fault to the
    // sections request.
    step.act = [&] { page->MainTableView->refreshHeader()->beginRefreshing(); };
    // Success is a fresh set of sections; a failure keeps those shown.
    step.succeeded = [&] { return page && page->DataSource != sections && page->DataSource.size() == sections.size(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault was, the header must stop spinning, or the user would be left with a
    // reload that never ends.
    QVERIFY(TestSupport::waitFor([&] { return !page->MainTableView->refreshHeader()->isRefreshing(); }));
}

void tst_PlayGroundVC::hotGoodsPageSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    openPlaza();
    QVERIFY(waitShown());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("SquareMainService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_hot_goods_list");
    step.act = [&] { page->MainTableView->refreshFooter()->beginRefreshing(); };
    // Any growth counts as success here; the exact size is checked after the run, where a skipped
    // or doubled page would show.
    step.succeeded = [&] { return page && page->CollectView->ListDataSource.size() > 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The retry brought page 2, not page 3.
    QCOMPARE(page->CollectView->ListDataSource.size(), 20);
    QCOMPARE(page->CollectView->ListDataSource.at(10)->goods_id.toInt(), 140009);
}

void tst_PlayGroundVC::hotGoodsTapSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    openPlaza();
    QVERIFY(waitShown());
    // The third goods is ordinary goods.
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_good_showmodel");
    // The goods reply's code is not read: a refusal has no goods and opens nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] {
        // The step can be played again as a retry. A goods page left from an earlier try would
        // make succeeded() true before the new reply has come.
        for (auto *goods : f->pages<GoodsDetailView>())
            delete goods;
        // Calls the grid's selection handler directly, so the goods need not be scrolled into view
        // first.
        page->CollectView->didSelectItemAtIndexPath(page->CollectView, Kit::IndexPath { 0, 2 });
    };
    step.succeeded = [&] { return !f->pages<GoodsDetailView>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_PlayGroundVC::activityTapSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    openPlaza();
    QVERIFY(waitShown());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info");
    // An activity refusal opens nothing and says nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // This is the web page item of the rowTaps table; its tap sends the activity request and opens
    // UseTipWebView.
    step.act = [&] { tapRow(0, 2, 0); };
    step.succeeded = [&] { return f->topName(page) == u"UseTipWebView"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_PlayGroundVC::screenshot()
{
    openPlaza();
    QVERIFY(waitShown());
    QStringList addresses;
    // The first shop's logo has come.
    const QUrl logo(page->DataSource.first()->logo);
    // Images load separately from the sections, so without this wait the picture could be taken
    // before the logo is there.
    QVERIFY(TestSupport::waitFor([&] { return !Kit::ImageLoader::shared().cachedImage(logo).isNull(); }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-page-top")).isEmpty());
    const QRectF grid = page->CollectView->frame();
    // Leaves 250 of the sections visible above the grid, so the picture shows where the two meet.
    page->MainTableView->setContentOffset(QPointF(0, grid.top() - 250));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-page-grid")).isEmpty());
}

MALL_TEST_MAIN(tst_PlayGroundVC)
#include "tst_PlayGroundVC.moc"
