/*
 * Opens the catalogue page on a sandbox server and works it with clicks, drags, notifications and
 * direct calls of its handlers. Results are read from three sides: the page's own fields, the list
 * queries the server received and the rows in the server's store. Logins, store changes and faults
 * must be in place before the action that is to meet them, since the page asks the server when it
 * opens or reloads. Requests run asynchronously, so most tests wait for a visible sign of the
 * reply and for the page to settle before they compare anything. Toasts, animations and the clock
 * are shared by the whole process, so tests clear or restore what they touch.
 */
#include "HouseFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Common/Models/AdsModel.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Activities/Lottery/RotaryView.h"
#include "Home/BYArrow.h"
#include "Kit/Animation.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Points/ScoreGoodsInfo.h"
#include "Search/BYListItem.h"
#include "Search/ButtonWithPic.h"
#include "Common/ShareButton.h"
#include "Common/PopView.h"
#include "Search/HouseVCCell.h"
#include "Shop/Shelf/PutawayView.h"
#include "sandbox/Fault.h"

// The catalogue page as a reseller meets it: categories, sorting, paging, swipes, the search
// page's hand-over, the scan, the ad carousel and the put on shelf, against the sandbox.
class tst_HouseVC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void categoriesAndTheirGoods();
    void categoryChangeAfterTwoLoadMoresStartsAtPageOne();
    void failedLoadMoreSkipsNoGoods();
    void overtakenReplyIsDropped();
    void reloadLiftsNoMoreData();
    void sortRowCodes();
    void dropDownSortList();
    void swipesStepCategories();
    void searchHandOver();
    void scanOpensTheGoods_data();
    void scanOpensTheGoods();
    void carouselTurnsOnTheTestClock();
    void adTaps_data();
    void adTaps();
    void guestShelfTapLogsInThenShelves();
    void putOnShelfMarkedRows();
    void putOnShelfWithStoredRule();
    void editModeStates();
    void pointsMallSwitch();
    void uncertifiedMerchantRowTap();
    void scanButtonHiddenForUncertifiedMerchant();
    void screenshots();

private:
    HouseVC *openLoaded();
    std::unique_ptr<HouseFixture> f;
};

void tst_HouseVC::init()
{
    f = std::make_unique<HouseFixture>();
    // The usual login for these tests. Tests about another user store theirs over it before they
    // open the page.
    f->storeLogin(Sandbox::Seed::seller, 1);
}

void tst_HouseVC::cleanup()
{
    // Lets running requests and animations end while the fixture still exists, before it is taken
    // down.
    AccountPageFixture::settle();
    // Several tests wait for a certain toast text. One left from an earlier test could satisfy
    // such a wait too early.
    Kit::Toast::clearLastText();
    f.reset();
}

// Gives null when the first load does not finish. Callers must check the result with QVERIFY
// themselves, because a failed QVERIFY in here would leave this helper and not the test.
HouseVC *tst_HouseVC::openLoaded()
{
    HouseVC *page = f->openCatalogue();
    if (!HouseFixture::waitLoaded(page))
        return nullptr;
    return page;
}

void tst_HouseVC::categoriesAndTheirGoods()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    QCOMPARE(page->listBar->visibleItemList,
             QStringList({ QStringLiteral("茶饮冲调"), QStringLiteral("家居厨具"), QStringLiteral("个护清洁") }));
    // The first load: all goods, the sort as text, page 1.
    QVariantMap first = f->lastQuery();
    // Compared as variants and not through toInt, so the kind is checked too: the number 0 would
    // not equal the text "0".
    QCOMPARE(first.value(QStringLiteral("parentid")), QVariant(QStringLiteral("0")));
    QCOMPARE(first.value(QStringLiteral("sort")), QVariant(QStringLiteral("0")));
    QCOMPARE(first.value(QStringLiteral("offset")).toInt(), 1);

    TestSupport::click(page->listBar->btnLists.at(2));
    QVERIFY(TestSupport::waitFor([&] { return f->lastQuery().value(QStringLiteral("parentid")).toString() == u"503"; }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(page->assortType, 503);
    QCOMPARE(page->m_dataArray.size(), 10);
    // In the sandbox's goods the category 503 owns the ids from 130000 to 139999, so a row left
    // over from the full list would show here.
    for (const auto &g : page->m_dataArray)
        QVERIFY2(g->good_id >= 130000 && g->good_id < 140000, qPrintable(QString::number(g->good_id)));

    // The first title stands for every goods, whatever its own id.
    TestSupport::click(page->listBar->btnLists.at(0));
    // The last query still carries 503 from the tap before, so this wait cannot pass until the new
    // request has gone out.
    QVERIFY(TestSupport::waitFor([&] { return f->lastQuery().value(QStringLiteral("parentid")).toString() == u"0"; }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(page->assortType, 0);
}

// Covers the page counter: it must go back to 1 with a new category, otherwise the next request
// would start in the middle of that category's goods.
void tst_HouseVC::categoryChangeAfterTwoLoadMoresStartsAtPageOne()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    HouseFixture::loadMore(page);
    // Each page brings ten goods that are added below the rows already shown, so the count goes
    // from 10 to 20 to 30.
    QVERIFY(TestSupport::waitFor([&] { return page->m_dataArray.size() == 20 && AccountPageFixture::settle(); }));
    HouseFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([&] { return page->m_dataArray.size() == 30 && AccountPageFixture::settle(); }));
    // dataFrom counts pages, not goods: after the first load and two load-mores it is 3, the same
    // as the offset last sent.
    QCOMPARE(page->dataFrom, 3);
    QCOMPARE(f->lastQuery().value(QStringLiteral("offset")).toInt(), 3);

    TestSupport::click(page->listBar->btnLists.at(1));
    QVERIFY(TestSupport::waitFor([&] { return page->assortType == 502 && AccountPageFixture::settle(); }));
    QCOMPARE(f->lastQuery().value(QStringLiteral("offset")).toInt(), 1);
    QCOMPARE(page->m_dataArray.size(), 10);
    QCOMPARE(page->dataFrom, 1);
    // The goods shown are the category's first page: a later load-more asks page 2.
    const QList<int> firstPage = HouseFixture::goodIds(page);
    HouseFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([&] { return page->m_dataArray.size() == 20 && AccountPageFixture::settle(); }));
    QCOMPARE(f->lastQuery().value(QStringLiteral("offset")).toInt(), 2);
    // The first ten rows are unchanged, so page 2 was added after page 1 and did not replace it.
    QCOMPARE(HouseFixture::goodIds(page).mid(0, 10), firstPage);
}

// A load-more that fails must leave both the rows and the page counter alone. If the counter moved
// on, the retry would ask for page 3 and the goods of page 2 would not appear.
void tst_HouseVC::failedLoadMoreSkipsNoGoods()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    const QList<int> firstPage = HouseFixture::goodIds(page);
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_classgoods");
    fault.mode = Sandbox::Fault::Mode::Http500;
    // Hits one request and is then used up, so the retry goes through. It is added after
    // openLoaded because the first load uses the same action and would use up the fault.
    fault.times = 1;
    f->sandbox.server().addFault(fault);
    HouseFixture::loadMore(page);
    // The number of rows does not change on a failure, so the end of the footer's refreshing is
    // the sign to wait for.
    QVERIFY(TestSupport::waitFor([&] { return !page->HVTableView->refreshFooter()->isRefreshing() && AccountPageFixture::settle(); }));
    QCOMPARE(HouseFixture::goodIds(page), firstPage);
    QCOMPARE(page->dataFrom, 1);

    // The next try asks page 2 again and no goods are skipped.
    HouseFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([&] { return page->m_dataArray.size() == 20 && AccountPageFixture::settle(); }));
    QCOMPARE(f->lastQuery().value(QStringLiteral("offset")).toInt(), 2);
    // Row 10 is the first of page 2. Its id must lie above the last one of page 1, as the list
    // comes in rising order of id.
    QVERIFY(HouseFixture::goodIds(page).at(10) > firstPage.last());
}

// Two sources compete for the rows here: a slow category reply and a result from the search page.
// The later action has to win even though its data arrives first.
void tst_HouseVC::overtakenReplyIsDropped()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // The answer for 家居厨具 comes late; meanwhile the search page hands over what it found.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_classgoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 300;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    TestSupport::click(page->listBar->btnLists.at(1));
    // The first query was the opening load. Waiting for the second makes sure that the slow
    // request is already under way when the search result arrives; otherwise nothing would be
    // overtaken.
    QVERIFY(TestSupport::waitFor([&] { return f->listQueries().size() == 2; }));
    auto found = std::make_shared<PMInfo>();
    // One item is enough: its id is in none of the full pages alone, so any row of the late reply
    // would change the list.
    found->good_id = 130001;
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr, { { QStringLiteral("PMinfo"), QVariant::fromValue(PMInfoList { found }) } });
    // Settling gives the delayed reply time to come in, and running the queue lets its handlers
    // act. Only after both does an unchanged list prove that the reply was dropped.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(HouseFixture::goodIds(page), QList<int> { 130001 });
}

void tst_HouseVC::reloadLiftsNoMoreData()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    TestSupport::click(page->listBar->btnLists.at(2)); // 个护清洁: ten goods, one page
    QVERIFY(TestSupport::waitFor([&] { return page->assortType == 503 && AccountPageFixture::settle(); }));
    // Page 2 of a category with ten goods is empty, which puts the footer into NoMoreData.
    HouseFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([&] {
        return page->HVTableView->refreshFooter()->state() == Kit::RefreshState::NoMoreData;
    }));
    TestSupport::click(page->listBar->btnLists.at(1));
    QVERIFY(TestSupport::waitFor([&] { return page->assortType == 502 && AccountPageFixture::settle(); }));
    // The end of one category says nothing about the next. If the state stayed, the user could not
    // load more goods of the new one.
    QCOMPARE(page->HVTableView->refreshFooter()->state(), Kit::RefreshState::Idle);
}

void tst_HouseVC::sortRowCodes()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // The arrow brings in the sort row; its x becomes 0 when it is in view.
    TestSupport::click(page->arrow);
    QVERIFY(TestSupport::waitFor([&] { return page->listItem->frame().x() == 0; }));
    // The table moves down by 32 to make room for the sort row below the category bar.
    QCOMPARE(page->HVTableView->frame().y(), page->listBar->frame().bottom() + 32);
    struct Tap { Kit::Button *button; int code; };
    // The price button is in the list twice, as each tap turns the direction round: the first
    // sends 4, the second 3. The order of the taps is therefore part of the test.
    auto *price = static_cast<Kit::Button *>(page->listItem->priceButton);
    const QList<Tap> taps { { page->listItem->btnZH, 0 }, { page->listItem->arrayItem.value(3), 1 },
                            { price, 4 }, { price, 3 }, { page->listItem->arrayItem.value(2), 5 } };
    for (const Tap &tap : taps) {
        QVERIFY(tap.button);
        // The count is taken before the tap, so the wait ends on a request caused by this tap and
        // not on an earlier one.
        const int before = int(f->listQueries().size());
        TestSupport::click(tap.button);
        QVERIFY(TestSupport::waitFor([&] { return f->listQueries().size() > before && AccountPageFixture::settle(); }));
        const QVariant sort = f->lastQuery().value(QStringLiteral("sort"));
        QCOMPARE(sort.toInt(), tap.code);
        QVERIFY2(sort.typeId() != QMetaType::QString, "a sort choice sends a number");
        QCOMPARE(page->pxType, tap.code);
    }
    // A reload keeps the order, as text.
    page->loadAndRefreshData();
    // The last tap chose 5, so that is what the reload must send. The type differs from a tap on
    // purpose: a choice sends the number, a reload sends text.
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(f->lastQuery().value(QStringLiteral("sort")), QVariant(QStringLiteral("5")));
}

void tst_HouseVC::dropDownSortList()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // Tag 10002 stands for the button that opens and closes the drop-down list.
    HouseFixture::pressTag(page, 10002);
    QVERIFY(!page->SortTableView->isHidden());
    QCOMPARE(page->SortTableView->frame().height(), 280.5);
    QCOMPARE(page->SortTableView->numberOfRowsInSection(0), 7);
    // The cheapest first: the list comes back in rising price.
    auto *cell = page->SortTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 4 });
    QVERIFY(cell);
    TestSupport::click(cell->contentView());
    QVERIFY(TestSupport::waitFor([&] { return f->lastQuery().value(QStringLiteral("sort")).toInt() == 4 && AccountPageFixture::settle(); }));
    QVERIFY(page->SortTableView->isHidden());
    QCOMPARE(page->m_selected, 0);
    // Starts below any price, so the first goods passes. Equal prices in a row are allowed, since
    // the list must rise but not strictly.
    double previous = -1;
    for (const auto &g : page->m_dataArray) {
        const double price = g->sell_price.toDouble();
        QVERIFY(price >= previous);
        previous = price;
    }
    // Opening twice closes it.
    HouseFixture::pressTag(page, 10002);
    HouseFixture::pressTag(page, 10002);
    QVERIFY(page->SortTableView->isHidden());
}

void tst_HouseVC::swipesStepCategories()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // Sets one marked row and the select-all state by hand, without entering edit mode, so that
    // the swipe has something to clear.
    page->SelectData = { Kit::IndexPath { 0, 1 } };
    page->SelectAllBtn->setSelected(true);
    // A right swipe on the first category changes nothing but the marks.
    TestSupport::drag(page->HVTableView, QPoint(100, 150), QPoint(300, 150));
    // No request is expected from this swipe, so there is no reply to wait for; running the queued
    // events is enough.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->listBar->selectedIndex(), 0);
    // The marks refer to row positions, so a swipe drops them even when there is no category to
    // move to.
    QVERIFY(page->SelectData.isEmpty());
    QVERIFY(!page->SelectAllBtn->isSelected());
    // A left swipe moves to the next category and loads it.
    TestSupport::drag(page->HVTableView, QPoint(300, 150), QPoint(100, 150));
    QVERIFY(TestSupport::waitFor([&] { return page->assortType == 502 && AccountPageFixture::settle(); }));
    QCOMPARE(page->listBar->selectedIndex(), 1);
    QCOMPARE(f->lastQuery().value(QStringLiteral("parentid")), QVariant(QStringLiteral("502")));
}

void tst_HouseVC::searchHandOver()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    auto found = std::make_shared<PMInfo>();
    found->good_id = 130001;
    found->good_name = QStringLiteral("搜索所得");
    // Wrong kinds are ignored: the rows stay.
    const QList<int> before = HouseFixture::goodIds(page);
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr,
        { { QStringLiteral("SortSearchKeyWordDictionary"), QStringLiteral("not a dictionary") },
          { QStringLiteral("PMinfo"), QVariantList { 1, 2 } } });
    // Posting calls the page's handler directly, so the rows can be compared at once. Text in
    // place of a map and a list of numbers in place of goods must both be passed over.
    QCOMPARE(HouseFixture::goodIds(page), before);
    QVERIFY(page->mDic2.isEmpty());

    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr,
        { { QStringLiteral("SortSearchKeyWordDictionary"), QVariantMap { { QStringLiteral("keyword"), QStringLiteral("茶") } } },
          { QStringLiteral("PMinfo"), QVariant::fromValue(PMInfoList { found }) } });
    // The handed-over goods replace the rows; they are not added to them.
    QCOMPARE(HouseFixture::goodIds(page), QList<int> { 130001 });
    // Paging now carries the conditions; the search page has said these are mall goods.
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("IsFromScore"));
    // Pulling down loads the list again from the server, now with the keyword from the search page
    // in the query.
    HouseFixture::pullDown(page);
    QVERIFY(TestSupport::waitFor([&] { return f->lastQuery().value(QStringLiteral("keyword")).toString() == u"茶" && AccountPageFixture::settle(); }));
    // Without this check an empty list would pass the loop below. The item handed over does not
    // have the keyword in its name, so the loop also shows that the reload replaced it.
    QVERIFY(!page->m_dataArray.isEmpty());
    for (const auto &g : page->m_dataArray)
        QVERIFY(g->good_name.contains(QStringLiteral("茶")));
}

// The number alone decides what opens: one is found among the mall goods, one among the points
// goods and one nowhere. An empty second column means that a toast is expected and no page.
void tst_HouseVC::scanOpensTheGoods_data()
{
    QTest::addColumn<QString>("goodsNo");
    QTest::addColumn<QString>("opened"); // class name, or the toast
    QTest::newRow("mall goods") << QStringLiteral("130001") << QStringLiteral("GoodsManageView");
    QTest::newRow("points goods") << QStringLiteral("100200") << QStringLiteral("ScoreGoodsInfo");
    QTest::newRow("unknown goods") << QStringLiteral("987654321") << QString();
}

void tst_HouseVC::scanOpensTheGoods()
{
    QFETCH(QString, goodsNo);
    QFETCH(QString, opened);
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // Calls the handler with a goods number directly, as no camera is available to the test.
    page->scanned(goodsNo);
    QVERIFY(f->quiet());
    // The event goes out with the address, before the goods is known.
    QCOMPARE(f->first->events().size(), 1);
    // Both recorders get one event in every row, also for the unknown goods, because the event
    // does not depend on the lookup.
    QCOMPARE(f->second->events().size(), 1);
    if (opened == u"GoodsManageView") {
        QCOMPARE(f->pages<GoodsManageView>().size(), 1);
    } else if (opened == u"ScoreGoodsInfo") {
        QCOMPARE(f->pages<ScoreGoodsInfo>().size(), 1);
    } else {
        QVERIFY(f->pages<GoodsManageView>().isEmpty());
        QVERIFY(!Kit::Toast::lastText().isEmpty());
    }
    // What the scanner reads of a code is kept nowhere.
    page->captureOutput(QStringLiteral("http://m/?goodno=12a5&prono=7&shopno="));
}

void tst_HouseVC::carouselTurnsOnTheTestClock()
{
    // With animations finishing at once, a turn of the carousel reaches its end position without
    // real time passing. The setting is global, so it is switched back at the end.
    Kit::setAnimationsFinishAtOnce(true);
    HouseVC *page = openLoaded();
    QVERIFY(page);
    const double W = Kit::Screen::width();
    const int count = int(page->arr.size());
    QCOMPARE(count, 7);
    // There are two more pages than adverts, one at each end, so the carousel can run on past the
    // last one. With 7 adverts at 375 the content is 9 * 375 = 3375 wide.
    QCOMPARE(page->AdsScroll->contentSize().width(), (count + 2) * W);
    // The page at 0 is the extra one, so the first advert is at W and the carousel has to start
    // there.
    QVERIFY(TestSupport::waitFor([&] { return page->AdsScroll->contentOffset().x() == W; }));
    QCOMPARE(page->HVTableView->tableHeaderView(), page->AdsScroll);
    for (int step = 1; step <= count; ++step) {
        // 5000 ms on the test clock make one turn.
        Kit::Clock::advance(5000);
        QVERIFY(TestSupport::runQueued());
        // Step 1 expects dot 1 and the offset 2 * W. Step 7 wraps round: 7 % 7 is dot 0, and the
        // offset is back at W.
        const int expected = step % count;
        QCOMPARE(page->PageControl->currentPage(), expected);
        QVERIFY(TestSupport::waitFor([&] { return page->AdsScroll->contentOffset().x() == (expected + 1) * W; }));
    }
    Kit::setAnimationsFinishAtOnce(false);
}

void tst_HouseVC::adTaps_data()
{
    // type and hasGoods together pick the advert. Goods adverts appear twice, because one that has
    // no goods must open nothing.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasGoods");
    QTest::addColumn<QString>("opened"); // class name, or "toast:…", or "" for nothing
    QTest::newRow("goods") << 1 << true << QStringLiteral("GoodsManageView");
    QTest::newRow("goods missing") << 1 << false << QString();
    QTest::newRow("web page") << 2 << false << QStringLiteral("UseTipWebView");
    QTest::newRow("invitation") << 3 << false << QStringLiteral("QDDView");
    QTest::newRow("not open yet") << 4 << false << QStringLiteral("toast:内测期间，暂未开放");
    QTest::newRow("six") << 6 << false << QString();
    QTest::newRow("wealth task") << 7 << false << QStringLiteral("BigPassList");
    QTest::newRow("lottery") << 8 << false << QStringLiteral("RotaryView");
}

void tst_HouseVC::adTaps()
{
    QFETCH(int, type);
    QFETCH(bool, hasGoods);
    QFETCH(QString, opened);
    // The mall seeds no advert that leads nowhere (a goods advert without goods, a type the page
    // does not open): those rows lay one of their own.
    if (type == 6 || (type == 1 && !hasGoods))
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO ads (id, position, name, type, sort_order, content)"
                                                        " VALUES (990099, 3, '无去处的广告', ?, 99, '{base}/images/banner-sea.png')"),
                                         { type });
    // Opened after the insert, because the page takes its adverts from the server while it loads.
    HouseVC *page = openLoaded();
    QVERIFY(page);
    int tag = -1;
    // The handler finds the advert by its index in arr, so the test looks up that index instead of
    // relying on a fixed order. The value -1 means that no advert fits.
    for (int i = 0; i < page->arr.size(); ++i) {
        if (page->arr.at(i)->type == type && (page->arr.at(i)->model != nullptr) == hasGoods) {
            tag = i;
            break;
        }
    }
    QVERIFY2(tag >= 0, "a seeded ad of that type");
    bool posted = false;
    // Listens for the notification that accompanies the wealth task; the last check makes sure
    // that no other type posts it.
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("GoDisCory"),
                                                         [&](const Kit::Notification &) { posted = true; });
    // selectIMG takes the advert's index from the sender's tag, so a bare control can stand for
    // the picture and the carousel need not be scrolled to it.
    Kit::Control slot;
    slot.setTag(tag);
    page->selectIMG(&slot);
    QVERIFY(f->quiet());
    const QWidget *top = f->topPage(page);
    if (opened.startsWith(u"toast:")) {
        // Drops the six characters of "toast:" and compares the rest with the text shown.
        QCOMPARE(Kit::Toast::lastText(), opened.mid(6));
    } else if (opened.isEmpty()) {
        QVERIFY2(!top || MineFixture::className(const_cast<QWidget *>(top)) == u"HouseVC",
                 qPrintable(MineFixture::className(const_cast<QWidget *>(top))));
    } else {
        QCOMPARE(MineFixture::className(const_cast<QWidget *>(top)), opened);
    }
    QCOMPARE(posted, type == 7);
}

void tst_HouseVC::guestShelfTapLogsInThenShelves()
{
    // init has already stored a seller's login, so the guest needs a new fixture. The old one is
    // reset first; a plain assignment would build the new one while the old one was still alive.
    f.reset();
    f = std::make_unique<HouseFixture>();
    f->asGuest();
    HouseVC *page = openLoaded();
    QVERIFY(page);
    auto *cell = qobject_cast<HouseVCRow *>(page->HVTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 }));
    QVERIFY(cell);
    QVERIFY(cell->SJBtn->isHidden());
    // The button is hidden in this layout and cannot be clicked, so its handler is called with it
    // as the sender.
    page->btnClick(cell->SJBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    // The login must come first: the shelf page may not open behind it or before it.
    QVERIFY(f->pages<PutawayView>().isEmpty());
    LoginView *login = f->pages<LoginView>().last();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<PutawayView>().isEmpty(); }));
    // The tap made before the login is remembered and carried out after it, for the same goods.
    QCOMPARE(f->pages<PutawayView>().last()->pmInfo->good_id, page->m_dataArray.first()->good_id);
}

void tst_HouseVC::putOnShelfMarkedRows()
{
    f->storeLogin(Sandbox::Seed::merchant, 1); // a shop without a stored rule
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // The shelf as the server stores it for the merchant's seller id. It may already hold goods,
    // so the result is compared with this list plus the marked ones.
    const QList<qint64> before = f->shelf(1002);
    // Tag 10000 is the edit button's code for entering edit mode. It is set by hand here and the
    // handler called directly.
    page->Editbtn->setTag(10000);
    page->BtnClicked(page->Editbtn);
    QVERIFY(page->HVTableView->isEditing());
    // The rows are marked out of order, so the test does not depend on them being picked from top
    // to bottom.
    for (int row : { 5, 2, 7 })
        QVERIFY(HouseFixture::tapRow(page, row));
    QCOMPARE(page->SelectData.size(), 3);
    // The ids are noted now, because a successful put on shelf clears SelectData and with it the
    // record of which rows were marked.
    const QList<int> marked { page->m_dataArray.at(5)->good_id, page->m_dataArray.at(2)->good_id,
                              page->m_dataArray.at(7)->good_id };
    TestSupport::click(page->GoTopBtn);
    QVERIFY(waitForToast(QStringLiteral("上架成功")));
    QVERIFY(f->quiet());
    // The page left edit mode and shows the goods on the shelf.
    QList<qint64> expected = before;
    // Goods that were on the shelf already must not appear twice, so only new ids are added;
    // sorting then brings the list into the order in which it is compared.
    for (int id : marked)
        if (!expected.contains(id))
            expected << id;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(f->shelf(1002), expected);
    QVERIFY(!page->HVTableView->isEditing());
    QVERIFY(page->GoTopBtn->isHidden());
    QVERIFY(page->SelectData.isEmpty());
    for (const auto &g : page->m_dataArray) {
        // The rows on the page must show the new state as well, not just the server's store.
        if (marked.contains(g->good_id))
            QVERIFY2(g->onseller.toInt() == 1, qPrintable(QString::number(g->good_id)));
    }
}

void tst_HouseVC::putOnShelfWithStoredRule()
{
    // Gives the seller's shop a stored rule of 12.5 percent before the page opens. With such a
    // rule the page shows the profit dialog already filled in.
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE shops SET is_default = 1, profit_type = 2, profit_value = '12.5' WHERE seller_id = 1001"));
    HouseVC *page = openLoaded();
    QVERIFY(page);
    HouseFixture::pressTag(page, 10000);
    QVERIFY(HouseFixture::tapRow(page, 0));
    TestSupport::click(page->GoTopBtn);
    // The dialog is created after the tap, so both pointers are checked before its text is read.
    QVERIFY(TestSupport::waitFor([&] { return page->modelView && page->sjrText; }));
    // The stored 12.5 is shown with two decimals, and type 2 appears as a percentage.
    QCOMPARE(page->sjrText->text(), QStringLiteral("12.50"));
    QCOMPARE(page->persent->text(), QStringLiteral("%"));
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-profit-dialog"));
    // The other mode shows 0, and back the stored value again.
    TestSupport::click(page->setMoneyBtn);
    QCOMPARE(page->sjrText->text(), QStringLiteral("0"));
    QCOMPARE(page->persent->text(), QStringLiteral("/金额"));
    TestSupport::click(page->lirunBtn);
    QCOMPARE(page->sjrText->text(), QStringLiteral("12.50"));
    // Typing follows the field's rule: no third decimal.
    page->sjrText->setText(QString());
    // The text goes in like key strokes: "8.25" is accepted and the last 5, a third decimal, is
    // refused.
    AccountPageFixture::typeInto(page->sjrText, QStringLiteral("8.255"));
    QCOMPARE(page->sjrText->text(), QStringLiteral("8.25"));
    const qint64 goodsId = page->m_dataArray.at(0)->good_id;
    TestSupport::click(page->confirmBtn);
    // Confirming does two things on the server: it puts the goods on the shelf and stores the rule
    // typed in.
    QVERIFY(f->quiet());
    QVERIFY(f->shelf(1001).contains(goodsId));
    const QVariantMap shop = f->sandbox.server().store().one(
        QStringLiteral("SELECT is_default, profit_type, profit_value FROM shops WHERE seller_id = 1001"));
    QCOMPARE(shop.value(QStringLiteral("profit_type")).toInt(), 2);
    // The new value has replaced 12.5. It is compared as a number, so trailing zeros in the stored
    // text do not matter.
    QCOMPARE(shop.value(QStringLiteral("profit_value")).toString().toDouble(), 8.25);
    QVERIFY(!page->HVTableView->isEditing());
}

void tst_HouseVC::editModeStates()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // Nothing marked, no stored rule: nothing is sent and the page stays in edit mode.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE shops SET is_default = 0 WHERE seller_id = 1001"));
    // Edit mode swaps the top bar: select-all appears, while the search bar and its button go
    // away.
    HouseFixture::pressTag(page, 10000);
    QVERIFY(!page->SelectAllBtn->isHidden());
    QVERIFY(page->SearchBar->isHidden());
    QVERIFY(page->SearchBtn->isHidden());
    const QList<qint64> before = f->shelf(1001);
    TestSupport::click(page->GoTopBtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"请选择商品"; }));
    // Once the page is quiet, a request sent by mistake would have reached the server, so the
    // unchanged shelf proves that none did.
    QVERIFY(f->quiet());
    QCOMPARE(f->shelf(1001), before);
    QVERIFY(page->HVTableView->isEditing());
    // Select all marks every row; cancel leaves edit mode and clears it.
    TestSupport::click(page->SelectAllBtn);
    QCOMPARE(page->HVTableView->indexPathsForSelectedRows().size(), page->m_dataArray.size());
    QVERIFY(page->SelectAllBtn->isSelected());
    TestSupport::click(page->CancelBtn);
    QVERIFY(!page->HVTableView->isEditing());
    QVERIFY(!page->SelectAllBtn->isSelected());
    QVERIFY(page->SelectAllBtn->isHidden());
    QVERIFY(!page->SearchBar->isHidden());
    // A guest gets the login page and stays in normal mode.
    f->asGuest();
    // The page was opened with a login and stays open. The press must look at the login as it is
    // now, not as it was when the page was built.
    HouseFixture::pressTag(page, 10000);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    QVERIFY(!page->HVTableView->isEditing());
}

void tst_HouseVC::pointsMallSwitch()
{
    HouseVC *page = openLoaded();
    QVERIFY(page);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // The key does not exist at first. After that it is 1 for the points mall and 0 for the
    // catalogue.
    QVERIFY(!defaults.objectForKey(QStringLiteral("IsFromScore")).isValid());
    TestSupport::click(page->arrow); // the sort row shows
    QCOMPARE(page->listItem->frame().x(), 0.0);
    // Set by the notification that the page itself sends on when it switches over. Posting runs
    // the handlers at once, so nothing has to be waited for.
    bool rotary = false;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("GoBigRotary"),
                                                         [&](const Kit::Notification &) { rotary = true; });
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ShowBigRotary"));
    QVERIFY(rotary);
    QCOMPARE(defaults.objectForKey(QStringLiteral("IsFromScore")).toInt(), 1);
    QVERIFY(page->HVTableView->isHidden());
    QVERIFY(page->listBar->isHidden());
    // The sort row was open, so the switch has to slide it out as well: it is then one screen
    // width to the left.
    QCOMPARE(page->listItem->frame().x(), -Kit::Screen::width());
    // The way back: the flag becomes 0, and the goods, the categories and the edit button are
    // shown again.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ShowChoose"));
    QCOMPARE(defaults.objectForKey(QStringLiteral("IsFromScore")).toInt(), 0);
    QVERIFY(!page->HVTableView->isHidden());
    QVERIFY(!page->listBar->isHidden());
    QVERIFY(!page->Editbtn->isHidden());
    // Any other index changes nothing.
    page->hySegmentedControlSelectAtIndex(2);
    QCOMPARE(defaults.objectForKey(QStringLiteral("IsFromScore")).toInt(), 0);
}

void tst_HouseVC::uncertifiedMerchantRowTap()
{
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    HouseVC *page = openLoaded();
    QVERIFY(page);
    // The id comes from the loaded page, so the price can be hidden only after the first load; the
    // pull-down then fetches the changed row.
    const int hidden = page->m_dataArray.at(1)->good_id;
    f->sandbox.server().store().exec(QStringLiteral("UPDATE goods SET is_show_price = 0 WHERE good_id = ?"), { hidden });
    HouseFixture::pullDown(page);
    QVERIFY(TestSupport::waitFor([&] {
        // There are ten rows both before and after the refresh, so the flag on row 1 is what tells
        // the new data from the old.
        return page->m_dataArray.size() == 10 && page->m_dataArray.at(1)->is_show_price.toInt() == 0
            && AccountPageFixture::settle();
    }));
    auto *cell = qobject_cast<HouseVCCell *>(page->HVTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 1 }));
    QVERIFY(cell);
    QCOMPARE(cell->JYJLabel->text(), QStringLiteral("*****"));
    QVERIFY(cell->BuyBtn->isHidden());
    // A goods with a hidden price must give a toast and open nothing.
    QVERIFY(HouseFixture::tapRow(page, 1));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"完成商户认证后可查看更多信息!"; }));
    QVERIFY(f->quiet());
    QVERIFY(f->pages<GoodsManageView>().isEmpty());
    // Another goods opens as the manage page.
    QVERIFY(HouseFixture::tapRow(page, 0));
    QVERIFY(TestSupport::waitFor([&] { return f->pages<GoodsManageView>().size() == 1; }));
    // The refused tap must not have sent an event, so the one event here belongs to the goods that
    // opened.
    QCOMPARE(f->first->events().size(), 1);
}

void tst_HouseVC::scanButtonHiddenForUncertifiedMerchant()
{
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    // Does not wait for the goods: the button must be hidden as soon as the page is up, so the
    // checks come before any settling.
    HouseVC *page = f->openCatalogue();
    QVERIFY(page->Editbtn->parentWidget() != page->topImageView);
    QVERIFY(page->Editbtn->isHidden());
    // The first load is still running at this point; it is left to finish before the test ends.
    QVERIFY(f->quiet());
}

void tst_HouseVC::screenshots()
{
    Kit::setAnimationsFinishAtOnce(true);
    HouseVC *page = openLoaded();
    QVERIFY(page);
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-buyer-rows"));
    HouseFixture::pressTag(page, 10002);
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-sort-dropdown"));
    // A second press closes the list again, so that it does not cover the next picture.
    HouseFixture::pressTag(page, 10002);
    page->NoviceTaskViewShow();
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-novice-overlay"));
    page->LeaveTask();
    // The login is changed before a second page is opened; the first one keeps the layout it was
    // opened with.
    f->storeLogin(Sandbox::Seed::promoter, 1); // the merchant layout
    HouseVC *shop = openLoaded();
    QVERIFY(shop);
    // The carousel's pictures have come.
    QVERIFY(TestSupport::waitFor([shop] {
        // The picture views are looked up anew on each try, so views added while waiting are
        // included as well.
        const auto pictures = shop->AdsScroll->findChildren<Kit::ImageView *>();
        return std::all_of(pictures.begin(), pictures.end(), [](Kit::ImageView *v) { return !v->image().isNull(); });
    }));
    TestSupport::screenshot(shop->window(), QStringLiteral("catalogue-merchant-rows"));
    Kit::setAnimationsFinishAtOnce(false);
}

MALL_TEST_MAIN(tst_HouseVC)
#include "tst_HouseVC.moc"
