// The search page's history and its way to the results, the shop-goods variants of both
// pages, the replacing of the goods list a search started from, and the drop-down's red mark.
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "AddressSteps.h"

#include "Cart/AddNewAddressView.h"
#include "Common/SuperVC.h"
#include "CrossBorder/SeaResultView.h"
#include "CrossBorder/SeaSearchView.h"
#include "Home/HouseVC.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Kit/TextField.h"
#include "Search/FLView.h"
#include "Search/GoodsListVC.h"
#include "Search/PullDownMenu.h"
#include "Search/SearchResultView.h"
#include "Search/SearchTableView.h"
#include "Shop/Shelf/ShopManageSearchView.h"
#include "Shop/Shelf/ShopSearchResultView.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

// Each test function, and each data row, runs between its own init() and cleanup(), so the sandbox
// store, the pages and the query log start afresh and counts such as queries().size() == 1 are
// absolute. Pages are presented in the fixture's root and found again through pages<T>(). A
// QPointer holds a page that may go away while a test still looks at it.
class tst_SearchPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void historyRowOpensItsResultsUntouched();
    void clearingLeavesHeaderAndButton();
    void shopGoodsPagesHideHotWordsAndSortBar();
    void searchReplacesTheListBeneath_data();
    void searchReplacesTheListBeneath();
    void dropDownCheckMarkIsRed();
    void goToTopShowsAfterAScreenHeight();
    void closingAFormOverAListOpensNoSearch_data();
    void closingAFormOverAListOpensNoSearch();

private:
    SearchTableView *openSearch();
    GoodsListVC *waitForList(const QString &keyword);
    QList<QJsonObject> queries() const;
    // Waits until the page has slid in and its touch mask is gone, so that the page beneath
    // it is the one directly under it.
    bool arrived(QWidget *page) const;
    // Owned here and replaced for every test. Page pointers taken from it must not be used after
    // cleanup() has reset it.
    std::unique_ptr<MineFixture> f;
};

void tst_SearchPages::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

// The order matters: the pages settle while the fixture they run in still exists, and only then is
// it destroyed.
void tst_SearchPages::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Gives nullptr when the search bar has not appeared in time. QVERIFY returns without a value and
// cannot stand in a function with a result, so the caller has to check the pointer itself.
SearchTableView *tst_SearchPages::openSearch()
{
    auto *search = new SearchTableView(Kit::Screen::bounds(), 1);
    search->present(f->root());
    // The bar is missing right after present(), so no test may touch the page's controls before
    // this wait has passed.
    if (!TestSupport::waitFor([&] { return search->SearchBar != nullptr; }))
        return nullptr;
    return search;
}

// Compares the keyword exactly, blanks included, so " 绿茶 " and "绿茶" are different lists. If
// several open lists match, the last one in pages() wins. A timeout leaves the result at nullptr.
GoodsListVC *tst_SearchPages::waitForList(const QString &keyword)
{
    GoodsListVC *found = nullptr;
    TestSupport::waitFor([&] {
        for (GoodsListVC *list : f->pages<GoodsListVC>()) {
            if (list->KeyWord == keyword)
                found = list;
        }
        return found != nullptr;
    });
    return found;
}

// Reads back what the server recorded of the goods list requests, in ascending id, so first() is
// the oldest and last() the newest. A row whose params are no JSON object still counts, as an
// empty object.
QList<QJsonObject> tst_SearchPages::queries() const
{
    QList<QJsonObject> out;
    for (const QVariantMap &row :
         f->sandbox.server().store().all(QStringLiteral("SELECT params FROM goods_list_queries ORDER BY id")))
        out.append(QJsonDocument::fromJson(row.value("params").toString().toUtf8()).object());
    return out;
}

bool tst_SearchPages::arrived(QWidget *page) const
{
    // A page that is not among the subviews has index -1 and keeps the wait going. With a list,
    // some other widget and the page in a row, the neighbour at index 1 is neither a ShareView nor
    // a SuperVC, so the wait goes on; once that widget is gone the list itself is the neighbour
    // and the page has arrived. Index 0 has nothing beneath and passes at once.
    return TestSupport::waitFor([&] {
        const QList<QWidget *> pages = f->root()->subviews();
        const qsizetype at = pages.indexOf(page);
        return at == 0
            || (at > 0
                && (qobject_cast<ShareView *>(pages.at(at - 1)) != nullptr
                    || qobject_cast<SuperVC *>(pages.at(at - 1)) != nullptr));
    });
}

void tst_SearchPages::historyRowOpensItsResultsUntouched()
{
    // Stored from oldest to newest, while the page shows the newest first. The middle word has
    // blanks around it, to show that neither the history nor the search trims it.
    const QVariantList stored { "红茶", " 绿茶 ", "茶" };
    Kit::UserDefaults::standardUserDefaults().setObject(stored, QStringLiteral("SearchList"));
    QPointer<SearchTableView> search = openSearch();
    QVERIFY(search);
    QCOMPARE(search->HistoryData, (QStringList { "茶", " 绿茶 ", "红茶" }));
    // Gives the table a turn of the event loop before a cell is asked for.
    QCoreApplication::processEvents();
    // Row 1 of the reversed history { 茶, " 绿茶 ", 红茶 } is the word with the blanks.
    Kit::TableViewCell *row = search->HistoryTableView->cellForRowAtIndexPath({ 0, 1 });
    QVERIFY(row);
    TestSupport::click(row);
    GoodsListVC *list = waitForList(QStringLiteral(" 绿茶 "));
    QVERIFY(list);
    // A deleted page and one merely taken out of its parent both count as closed. The QPointer
    // makes the first case readable without touching freed memory.
    QVERIFY(TestSupport::waitFor([&] { return search.isNull() || search->parentWidget() == nullptr; }));
    // Opening a word from the history must not move it to the front, add it again or trim it, so
    // the stored list is compared whole.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SearchList"), stored);
    // The count is tested first, so settling starts only once the request has been recorded.
    QVERIFY(TestSupport::waitFor([&] { return queries().size() == 1 && AccountPageFixture::settle(1); }));
    QCOMPARE(queries().first().value("keyword").toString(), QStringLiteral(" 绿茶 "));
}

// Follows the clear button through the three places that hold the history: the table's rows,
// HistoryData and the stored SearchList.
void tst_SearchPages::clearingLeavesHeaderAndButton()
{
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList { "红茶", "绿茶" }, QStringLiteral("SearchList"));
    SearchTableView *search = openSearch();
    QVERIFY(search);
    QCOMPARE(search->HistoryTableView->numberOfRowsInSection(0), 2);
    TestSupport::click(search->clearButton);
    QCOMPARE(search->HistoryTableView->numberOfRowsInSection(0), 0);
    QVERIFY(search->HistoryData.isEmpty());
    const QVariant stored = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("SearchList"));
    // Clearing stores an empty list instead of dropping the key. The type has to be checked by
    // itself, because toList() on a missing value gives an empty list as well.
    QCOMPARE(stored.typeId(), int(QMetaType::QVariantList));
    QVERIFY(stored.toList().isEmpty());
    // The hot words, the header and the button stay.
    QVERIFY(search->HistoryTableView->tableHeaderView() == search->HotView);
    QVERIFY(search->HistoryTableView->tableFooterView()->isAncestorOf(search->clearButton));
    // The clear button empties the history alone; the hot words are separate data on the same
    // page.
    QVERIFY(!search->HotData.isEmpty());
    TestSupport::screenshot(f->window->window(), QStringLiteral("search-page-cleared"));
    // A later search starts the history afresh.
    AccountPageFixture::typeInto(search->SearchBar->textField(), QStringLiteral("白茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    // Exactly one word: the two cleared ones must not come back from a copy the page might still
    // hold.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SearchList"), QVariantList { "白茶" });
    QVERIFY(waitForList(QStringLiteral("白茶")));
}

// Opens the search page in its shop-goods form for brand 25 and follows one search into the list,
// to show that the brand and the shop-goods mark are handed on.
void tst_SearchPages::shopGoodsPagesHideHotWordsAndSortBar()
{
    auto *search = new SearchTableView(Kit::Screen::bounds(), false, QString(), 25, true, true);
    search->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return search->SearchBar != nullptr; }));
    // The hot words were asked for but are not shown.
    QVERIFY(!search->HotData.isEmpty());
    // HotData is filled, so the hot words are left out by the page's mode and not for want of
    // data: their view is neither the table's header nor visible.
    QVERIFY(search->HistoryTableView->tableHeaderView() != search->HotView);
    QVERIFY(!search->HotView->isVisible());

    AccountPageFixture::typeInto(search->SearchBar->textField(), QStringLiteral("茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    GoodsListVC *list = waitForList(QStringLiteral("茶"));
    QVERIFY(list);
    // Both marks must have come over from the search page, since the test never touches the list's
    // constructor.
    QVERIFY(list->isShopGoods && list->IsBrand);
    QVERIFY(list->SegView->isHidden());
    // Hiding the bar is not enough, as a hidden bar with a height would leave a gap. It is given
    // no height, and the table starts one unit below the top picture.
    QCOMPARE(list->SegView->frame().height(), 0.0);
    QCOMPARE(list->MainTableView->frame().top(), list->topImageView->frame().bottom() + 1);
    QVERIFY(TestSupport::waitFor([&] { return queries().size() == 1 && AccountPageFixture::settle(1); }));
    const QJsonObject q = queries().first();
    // QJsonValue::toInt() gives 0 for a text, so this also shows that the brand id is sent as a
    // JSON number.
    QCOMPARE(q.value("brand_id").toInt(), 25);
    QCOMPARE(q.value("sort").toInt(), 0);
    // The list keeps the typed word in KeyWord, yet its request names the brand and leaves the
    // word out.
    QVERIFY(!q.contains("keyword"));
    QCoreApplication::processEvents();
    TestSupport::screenshot(f->window->window(), QStringLiteral("shop-goods-list"));
}

// The flag is what is stored under IsFromGoodsDetail before the search; the first row stores none,
// because there the list opens the search page itself. Of the stored values only the integer 1
// takes the list away. The text "1" does not, although a QVariant would convert it to 1, so the
// type counts and not just the value.
void tst_SearchPages::searchReplacesTheListBeneath_data()
{
    QTest::addColumn<bool>("fromListBar");
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<bool>("removed");
    QTest::newRow("opened by the list's own bar") << true << QVariant() << true;
    QTest::newRow("flag 0 over a list") << false << QVariant(0) << false;
    QTest::newRow("flag 1 over a list") << false << QVariant(1) << true;
    QTest::newRow("flag the text 1") << false << QVariant(QStringLiteral("1")) << false;
}

void tst_SearchPages::searchReplacesTheListBeneath()
{
    QFETCH(bool, fromListBar);
    QFETCH(QVariant, flag);
    QFETCH(bool, removed);
    // A list from an earlier search lies under the one the search starts from.
    auto *earlier = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("红"), QVariant(), false);
    // Presented first, so it ends up at the bottom: earlier, beneath, search page, from below to
    // above.
    earlier->present(f->root());
    QPointer<GoodsListVC> beneath = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
    beneath->present(f->root());
    // One request for each of the two lists. Waiting for both keeps their loading from running
    // into the steps that follow.
    QVERIFY(TestSupport::waitFor([&] { return queries().size() == 2 && AccountPageFixture::settle(1); }));

    SearchTableView *search = nullptr;
    if (fromListBar) {
        // A tap into the list's own search field opens a search page instead of editing in place.
        TestSupport::click(beneath->SearchBar->textField());
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<SearchTableView>().isEmpty(); }));
        search = f->pages<SearchTableView>().first();
        QVERIFY(TestSupport::waitFor([&] { return search->SearchBar != nullptr; }));
        // The search page takes over the keyword of the list it was opened from.
        QCOMPARE(search->SearchBar->text(), QStringLiteral("茶"));
    } else {
        search = openSearch();
        QVERIFY(search);
        // Written after the page is open and right before the search, so the value under test is
        // the one in force when the search button is handled.
        Kit::UserDefaults::standardUserDefaults().setObject(flag, QStringLiteral("IsFromGoodsDetail"));
    }
    // The list to be replaced is the page directly under the search page, so nothing may lie
    // between the two when the search starts.
    QVERIFY(arrived(search));
    search->SearchBar->setText(QStringLiteral("绿茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    QVERIFY(waitForList(QStringLiteral("绿茶")));
    // Removal may still be queued when the new list appears. Running the queued work first makes
    // the next check final in both directions.
    QVERIFY(TestSupport::runQueued());
    // Compared with the expected value, so a list that should stay and is removed fails just like
    // one that should go and stays.
    QCOMPARE(beneath.isNull() || beneath->parentWidget() == nullptr, removed);
    // The list beneath that one is never touched.
    QVERIFY(f->pages<GoodsListVC>().contains(earlier));
    // Checked in every row: the search leaves no flag behind for the next one. The text "1" would
    // still read as 1 here, so that row shows that it is reset as well. A missing key reads as 0.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromGoodsDetail")).toInt(), 0);
}

void tst_SearchPages::dropDownCheckMarkIsRed()
{
    auto *list = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
    list->present(f->root());
    // Ten rows are one full page of goods. The menu is opened only after the list has loaded.
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() == 10 && AccountPageFixture::settle(1); }));
    TestSupport::click(list->segButtons[0]);
    // The menu counts as open at a height of 90; before that its rows may not be laid out in full.
    QVERIFY(TestSupport::waitFor([&] { return list->MenuView->frame().height() == 90; }));
    QCoreApplication::processEvents();
    // No sort has been chosen yet, so the tick is expected on the first entry.
    Kit::TableViewCell *ticked = list->MenuView->MainTableView->cellForRowAtIndexPath({ 0, 0 });
    QVERIFY(ticked);
    QVERIFY(ticked->accessoryType() == Kit::TableViewCellAccessoryType::Checkmark);
    // The mark is drawn in the menu's red, in the right part of the row.
    const QImage image = ticked->grab().toImage();
    // Counts pixels by colour. Pure red (255, 0, 0) passes the first test; white fails both, its
    // green being too high for the one and its red for the other, and black fails both too.
    // Background and text in those colours therefore count for nothing, and a mark in a blue tint
    // would show up in the second counter.
    int red = 0;
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The scan starts at the middle, so the label in the left half cannot supply the red. The
        // bounds come from the image itself, which has more pixels than the widget on a scaled
        // display.
        for (int x = image.width() / 2; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 140 && c.blue() < 120)
                ++red;
            if (c.blue() > 200 && c.red() < 100)
                ++blue;
        }
    }
    QVERIFY2(red > 0, "no red mark");
    QCOMPARE(blue, 0);
    TestSupport::screenshot(f->window->window(), QStringLiteral("goods-list-dropdown-mark"));
}

// Checks the go-to-top button on both sides of the limit of one screen height, then its tap.
void tst_SearchPages::goToTopShowsAfterAScreenHeight()
{
    auto *list = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
    list->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() == 10 && AccountPageFixture::settle(1); }));
    // A second page is loaded so that the content is long enough to scroll past a whole screen
    // height.
    list->MainTableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() > 10 && AccountPageFixture::settle(1); }));
    QVERIFY(arrived(list));
    QVERIFY(!list->GoTopBtn->isVisible());
    // The steps below give 0, H/4, H/2, 3H/4 and H. The last lands on H itself, so the button has
    // to be visible at exactly one screen height.
    const double H = Kit::Screen::height();
    // Steps of less than a screen height are followed.
    for (double y = 0; y <= H; y += H / 4)
        list->MainTableView->setContentOffset(QPointF(0, y));
    QVERIFY(list->GoTopBtn->isVisible());
    // Ten units above the limit hide the button and ten below it show it again, so it follows the
    // offset both ways and does not stay once shown.
    list->MainTableView->setContentOffset(QPointF(0, H - 10));
    QVERIFY(!list->GoTopBtn->isVisible());
    list->MainTableView->setContentOffset(QPointF(0, H + 10));
    QVERIFY(list->GoTopBtn->isVisible());
    TestSupport::click(list->GoTopBtn);
    // Hidden as soon as the tap is handled, before the list is known to have reached the top. The
    // check after the wait shows that the scrolling has not brought it back.
    QVERIFY(!list->GoTopBtn->isVisible());
    QVERIFY(TestSupport::waitFor([&] { return list->MainTableView->contentOffset().y() == 0; }));
    QVERIFY(!list->GoTopBtn->isVisible());
}

// The text in the list column picks the page class in the test. "shop" has no branch of its own
// there and is what the final else stands for, so a new name needs a new branch.
void tst_SearchPages::closingAFormOverAListOpensNoSearch_data()
{
    QTest::addColumn<QString>("list");
    // How the form closes: its back button, or 保存并使用 after the fields were typed.
    QTest::addColumn<bool>("saved");
    QTest::newRow("goods list") << "goods" << false;
    QTest::newRow("category list") << "category" << false;
    QTest::newRow("result list") << "result" << false;
    QTest::newRow("cross-border results") << "sea" << false;
    QTest::newRow("shop goods results") << "shop" << false;
    QTest::newRow("catalogue") << "catalogue" << false;
    QTest::newRow("catalogue, saved and used") << "catalogue" << true;
    QTest::newRow("cross-border results, saved and used") << "sea" << true;
}

// The keyboard leaves a closing form for the next field that takes it: a list's search bar
// beneath takes it only from a tap, so no search page opens by itself.
void tst_SearchPages::closingAFormOverAListOpensNoSearch()
{
    QFETCH(QString, list);
    QFETCH(bool, saved);
    QPointer<QWidget> page;
    Kit::SearchBar *bar = nullptr;
    if (list == u"catalogue") {
        // HouseVC is a SuperVC and is opened through its own helper; the other lists are
        // ShareViews and are presented in the fixture's root.
        auto *house = SuperVC::open<HouseVC>();
        bar = house->SearchBar;
        page = house;
        QVERIFY(TestSupport::waitFor([house] { return !house->m_dataArray.isEmpty(); }));
    } else {
        ShareView *view = nullptr;
        if (list == u"goods")
            view = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
        else if (list == u"category")
            view = new FLView(Kit::Screen::bounds(), 1);
        else if (list == u"result")
            view = new SearchResultView(Kit::Screen::bounds(), QStringLiteral("茶"), QVariant(), true);
        else if (list == u"sea")
            view = new SeaResultView(Kit::Screen::bounds(), QStringLiteral("进口"), QVariant(), true);
        else
            view = new ShopSearchResultView(Kit::Screen::bounds(), QStringLiteral("茶"));
        view->present(f->root());
        QVERIFY(arrived(view));
        page = view;
        // Takes the first search bar among the view's descendants, whatever the class calls it. A
        // page without one gives nullptr, which the check after the branches catches.
        bar = view->findChild<Kit::SearchBar *>();
    }
    QVERIFY(bar);
    QVERIFY(AccountPageFixture::settle());
    // The lists do not all lead to the same search page, so the three classes are counted together
    // and one opened by any list shows.
    auto searchPages = [this] {
        return f->pages<SearchTableView>().size() + f->pages<SeaSearchView>().size()
            + f->pages<ShopManageSearchView>().size();
    };
    // Compared as a difference, so the test does not depend on the count being zero beforehand.
    const auto before = searchPages();

    auto *form = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, false);
    form->loadAndRefreshData();
    form->present(f->root());
    QVERIFY(arrived(form));
    TestSupport::click(form->sjrText);
    // The form must really hold the keyboard, otherwise closing it would have nothing to pass on
    // and the test would prove nothing.
    QVERIFY(form->sjrText->isEditing());
    if (saved) {
        // Makes sure the form is in the mode whose button saves and uses the address, before it is
        // filled in.
        QCOMPARE(form->addbtn->titleLabel()->text(), QStringLiteral("保存并使用"));
        AddressSteps::fill(form, QStringLiteral("王五"), QStringLiteral("13912345678"), QStringLiteral("中央大街 8 号"));
        AddressSteps::chooseRegion(form, { QStringLiteral("黑龙江省"), QStringLiteral("哈尔滨市"), QStringLiteral("道里区") });
        // A failed check inside a helper returns from that helper only. Without this line the test
        // would go on with a half-filled form.
        QVERIFY(!QTest::currentTestFailed());
        // The street field keeps the keyboard up to the tap that saves.
        TestSupport::click(form->xxdzText);
        QVERIFY(form->xxdzText->isEditing());
        TestSupport::click(form->addbtn);
    } else {
        form->back();
    }
    // contains() compares pointers without following them, so a form that has already been deleted
    // does no harm here.
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<AddNewAddressView>().contains(form); }));
    QVERIFY(AccountPageFixture::settle());
    // A search page opened by a queued call would come late, so everything queued runs before the
    // pages are counted again.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(searchPages(), before);
    // The list has to outlive the form. The QPointer is tested first because the page could have
    // been deleted.
    QVERIFY(page && page->parentWidget());
    // Also rules out the quieter case, in which no search page opens but the bar beneath has taken
    // the keyboard.
    QVERIFY(!bar->isEditing());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
MALL_TEST_MAIN(tst_SearchPages)
#include "tst_SearchPages.moc"
