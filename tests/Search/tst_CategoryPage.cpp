// The category page as a user meets it, against the sandbox: the top categories, a child opening
// its goods list, the remembered offset per entry, the ad strip and where each ad leads, a late
// reply for an entry no longer chosen, and every request of the page under the fault matrix.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/UseTipWebView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Search/FLView.h"
#include "Search/GoodsListVC.h"
#include "Search/MultilevelMenu.h"
#include "Search/SearchTableView.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

namespace {

// Logs in a seller and offers the ways into the page that the tests share. A test declares its own
// fixture, so rows deleted from the store or faults added to the sandbox belong to that fixture.
// Such changes have to be made before open() when they concern the page's first requests.
struct CategoryPageFixture : MineFixture
{
    CategoryPageFixture() { storeLogin(Sandbox::Seed::seller, 0); }

    // Returns right after presenting, before the replies are in: page->menu can still be null
    // here, and stays null when no categories come. Tests that need the menu wait for it
    // themselves or go through openLoaded().
    FLView *open()
    {
        auto *page = new FLView(Kit::Screen::bounds(), 1);
        page->present(root());
        return page;
    }
    // The page with its menu and the first entry's children and ads shown.
    FLView *openLoaded()
    {
        FLView *page = open();
        // The null check on menu comes first because the menu is made later than the page.
        // Children and ads arrive by separate requests, so both counts are awaited. On a timeout
        // the result is nullptr, which the caller must check, since QVERIFY cannot return from a
        // function that yields a pointer.
        if (!TestSupport::waitFor([&] { return page->menu && childrenOf(page->menu) == 20 && page->menu->AdsData.size() == 3; }))
            return nullptr;
        return page;
    }
    static int childrenOf(MultilevelMenu *menu) { return int(menu->CollectData.size()); }
    static QStringList childNames(MultilevelMenu *menu)
    {
        QStringList out;
        for (const auto &child : menu->CollectData)
            out << child->name;
        return out;
    }
    // Clicks the real cell, so the row has to be on screen and no loading indicator may cover it.
    // Where one does, a test calls didSelectRowAtIndexPath() directly.
    static void tapLeft(MultilevelMenu *menu, int row)
    {
        TestSupport::click(menu->leftTablew->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
    }
};

} // namespace

class tst_CategoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoriesInOrderAndAChildOpensItsGoods();
    void entryComesBackAtItsOffset();
    void adStripPagesAndWraps();
    void adRouting_data();
    void adRouting();
    void lateChildrenOfAnEarlierEntryAreDropped();
    void refusedCategoriesLeaveTheTopBar();
    void searchBarOpensTheSearchPage();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_CategoryPage::categoriesInOrderAndAChildOpensItsGoods()
{
    CategoryPageFixture f;
    FLView *page = f.openLoaded();
    QVERIFY(page);
    MultilevelMenu *menu = page->menu;
    // The menu fills what the 64 point top bar leaves of a 375 by 667 screen, so it is 603 high.
    QCOMPARE(menu->frame(), QRectF(0, 64, 375, 667 - 64));
    QCOMPARE(menu->allData.size(), 3);
    QCOMPARE(menu->allData[0]->meunName, QStringLiteral("茶饮冲调"));
    QCOMPARE(menu->allData[1]->meunName, QStringLiteral("家居厨具"));
    QCOMPARE(menu->allData[2]->meunName, QStringLiteral("个护清洁"));
    QCOMPARE(menu->selectIndex, 0);
    QVERIFY(AccountPageFixture::settle());
    // The logos and the ad pictures have come in.
    QVERIFY(TestSupport::waitFor([&] {
        // The image views are looked up again on every poll, so ones created while waiting are
        // included as well.
        for (auto *image : menu->findChildren<Kit::ImageView *>()) {
            if (image->isLoadingImage())
                return false;
        }
        return true;
    }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("category-page"));

    auto *item = menu->rightCollection->cellForItemAtIndexPath(Kit::IndexPath::indexPathForItem(1, 0));
    QVERIFY(item);
    // The grid has two thirds of the width: 250, less 20 for the margins is 230, and a third of
    // that is 76.67. The item is 15 higher than wide, thus 91.67.
    QCOMPARE(item->frame().size(), QSizeF((375.0 * 2 / 3 - 20) / 3, (375.0 * 2 / 3 - 20) / 3 + 15));
    TestSupport::click(item);
    GoodsListVC *list = nullptr;
    // The lambda sets list through its reference capture, so the pointer is ready for the checks
    // once the wait succeeds.
    QVERIFY(TestSupport::waitFor([&] {
        const auto lists = f.pages<GoodsListVC>();
        list = lists.isEmpty() ? nullptr : lists.first();
        return list != nullptr;
    }));
    // A tapped child opens the goods list by its id, with IsBrand set and no keyword. A keyword
    // here would mean the list was opened as a text search.
    QVERIFY(list->IsBrand);
    QVERIFY(list->KeyWord.isEmpty());
    // Both ids go through toInt(), so it does not matter whether one side holds a number and the
    // other text.
    QCOMPARE(list->Brand_id.toInt(), menu->CollectData[1]->Pid.toInt());
    QCOMPARE(menu->CollectData[1]->name, QStringLiteral("红茶"));
}

void tst_CategoryPage::entryComesBackAtItsOffset()
{
    CategoryPageFixture f;
    FLView *page = f.openLoaded();
    QVERIFY(page);
    MultilevelMenu *menu = page->menu;
    QVERIFY(AccountPageFixture::settle());
    Kit::CollectionView *grid = menu->rightCollection;
    const QRect area = grid->rect();
    // Drags the finger up by 200 points, from 150 below the centre to 50 above it, which scrolls
    // the grid's content down.
    TestSupport::drag(grid, area.center() + QPoint(0, 150), area.center() + QPoint(0, -50));
    // At rest, the entry holds the grid's offset.
    QVERIFY(TestSupport::waitFor([&] {
        // An offset above zero proves that the drag was recorded at all. The flag must be down
        // too, so that the value read is not one taken while the page is still restoring an
        // offset.
        return menu->allData[0]->offsetScorller > 0 && !menu->isReturnLastOffset
            && qAbs(menu->allData[0]->offsetScorller - grid->contentOffset().y()) < 0.5;
    }));
    QVERIFY(TestSupport::runQueued());
    const float remembered = menu->allData[0]->offsetScorller;
    // The remembered offset is a float while the grid's is a double, so the grid's is narrowed
    // before the two are compared.
    QCOMPARE(remembered, float(grid->contentOffset().y()));

    CategoryPageFixture::tapLeft(menu, 1);
    QVERIFY(TestSupport::waitFor([&] { return CategoryPageFixture::childrenOf(menu) == 4; }));
    QCOMPARE(menu->selectIndex, 1);
    CategoryPageFixture::tapLeft(menu, 0);
    // The offset is awaited together with the 20 children and 3 ads. The grid still showed the
    // second entry's 4 children at the tap, so an offset alone would not prove that the first
    // entry is back.
    QVERIFY(TestSupport::waitFor([&] {
        return CategoryPageFixture::childrenOf(menu) == 20 && menu->AdsData.size() == 3
            && qAbs(grid->contentOffset().y() - remembered) < 0.5;
    }));
}

void tst_CategoryPage::adStripPagesAndWraps()
{
    CategoryPageFixture f;
    // The third entry loses its ads.
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM category_ads WHERE category_id = 503"));
    FLView *page = f.openLoaded();
    QVERIFY(page);
    MultilevelMenu *menu = page->menu;
    // The strip is made after the ads arrive and then moved to its second page, so both are
    // awaited before its geometry is read.
    QVERIFY(TestSupport::waitFor([&] {
        return menu->AdsScroll && menu->AdsScroll->contentOffset().x() == menu->AdsScroll->frame().width();
    }));
    Kit::ScrollView *strip = menu->AdsScroll;
    const double c = strip->frame().width();
    // For a 375 wide screen the strip is 255 by 115, so c is 255 in the checks below.
    QCOMPARE(strip->frame(), QRectF(10, 5, 375 - 120, 375.0 / 3 - 10));
    // Three ads take five pages, 1275 points: a copy of the last, the three ads, and a copy of the
    // first.
    QCOMPARE(strip->contentSize().width(), 5 * c);
    QCOMPARE(strip->contentOffset().x(), c); // opens on the first ad

    // Swiping left from the first ad rests on the copy of the last and jumps to the last.
    strip->setContentOffset(QPointF(0, 0));
    // Setting the offset is not a swipe, so the end of the swipe is reported by hand; the jump is
    // made in this handler. From 0 it goes to 3 * 255 = 765.
    menu->scrollViewDidEndDecelerating(strip);
    QCOMPARE(strip->contentOffset().x(), 3 * c);
    // Swiping right from the last rests on the copy of the first and jumps to the first.
    strip->setContentOffset(QPointF(4 * c, 0));
    menu->scrollViewDidEndDecelerating(strip);
    QCOMPARE(strip->contentOffset().x(), c);

    CategoryPageFixture::tapLeft(menu, 1); // one ad
    // The strip is read from the menu again after the tap instead of through the earlier pointer,
    // because another entry brings its own strip.
    QVERIFY(TestSupport::waitFor([&] { return menu->AdsData.size() == 1 && menu->AdsScroll; }));
    // Even a single ad has a copy on both sides, hence three pages.
    QCOMPARE(menu->AdsScroll->contentSize().width(), 3 * menu->AdsScroll->frame().width());

    CategoryPageFixture::tapLeft(menu, 2); // no ads: no header, the items start at the inset
    QVERIFY(TestSupport::waitFor([&] { return CategoryPageFixture::childrenOf(menu) == 2; }));
    // The children came by their own request, so the ad reply may still be under way. Without
    // these waits an empty ad list could just mean that no answer has arrived yet.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(menu->AdsData.isEmpty());
    QVERIFY(!menu->AdsScroll);
    auto *first = menu->rightCollection->cellForItemAtIndexPath(Kit::IndexPath::indexPathForItem(0, 0));
    QVERIFY(first);
    QCOMPARE(first->frame().topLeft(), QPointF(10, 10));
}

// A row names the menu entry, the ad's index within it and the class of the page that must open;
// an empty name means that no page opens.
void tst_CategoryPage::adRouting_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("ad");
    QTest::addColumn<QString>("opens");
    QTest::newRow("type 0: web page") << 0 << 0 << QStringLiteral("UseTipWebView");
    QTest::newRow("type 3: goods page") << 0 << 1 << QStringLiteral("GoodsDetailView");
    QTest::newRow("type 4: nothing") << 0 << 2 << QString();
    QTest::newRow("type 2: web page") << 1 << 0 << QStringLiteral("UseTipWebView");
    QTest::newRow("type 1: web page") << 2 << 0 << QStringLiteral("UseTipWebView");
}

void tst_CategoryPage::adRouting()
{
    QFETCH(int, entry);
    QFETCH(int, ad);
    QFETCH(QString, opens);
    CategoryPageFixture f;
    FLView *page = f.openLoaded();
    QVERIFY(page);
    MultilevelMenu *menu = page->menu;
    // openLoaded() already shows entry 0 with its three ads. The other entries used here have one
    // ad, so a count of 1 shows that the new entry's ads replaced the old.
    if (entry > 0) {
        CategoryPageFixture::tapLeft(menu, entry);
        QVERIFY(TestSupport::waitFor([&] { return menu->AdsData.size() == 1 && menu->AdsScroll; }));
    }
    // Waits until the strip rests on its first ad, so that the menu's own opening move cannot
    // override the offset set below.
    QVERIFY(TestSupport::waitFor([&] {
        return menu->AdsScroll && menu->AdsScroll->contentOffset().x() == menu->AdsScroll->frame().width();
    }));
    QVERIFY(AccountPageFixture::settle());
    Kit::ScrollView *strip = menu->AdsScroll;
    // Page 0 holds the copy of the last ad, so ad n sits on page n + 1: ad 2 is at 3 * 255 = 765.
    strip->setContentOffset(QPointF(strip->frame().width() * (ad + 1), 0));
    QCoreApplication::processEvents();
    TestSupport::click(strip);
    QVERIFY(TestSupport::runQueued());
    const int webPages = int(f.pages<UseTipWebView>().size());
    const int goodsPages = int(f.pages<GoodsDetailView>().size());
    // Both counts are checked in every row, so an ad that opens the wrong page, or both pages,
    // fails. The row for type 4 expects zero of each.
    QCOMPARE(webPages, opens == u"UseTipWebView" ? 1 : 0);
    QCOMPARE(goodsPages, opens == u"GoodsDetailView" ? 1 : 0);
    if (webPages) {
        const auto *web = f.pages<UseTipWebView>().first();
        QVERIFY(web->titleName.isEmpty());
    }

}

void tst_CategoryPage::lateChildrenOfAnEarlierEntryAreDropped()
{
    CategoryPageFixture f;
    // Holds back one children reply by 1.5 seconds. With times at 1, the second entry's request is
    // not delayed and overtakes the first. The fault must be in place before open(), which sets
    // off the first request.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_category_children_all");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    FLView *page = f.open();
    // Waits for the ads alone; openLoaded() would wait for the 20 children that are being held
    // back.
    QVERIFY(TestSupport::waitFor([&] { return page->menu && page->menu->AdsData.size() == 3; }));
    MultilevelMenu *menu = page->menu;
    QCOMPARE(CategoryPageFixture::childrenOf(menu), 0); // the first entry's children are late
    // The loading indicator takes taps meanwhile; the row's action is what a tap would run.
    menu->didSelectRowAtIndexPath(menu->leftTablew, Kit::IndexPath::indexPathForRow(1, 0));
    QVERIFY(TestSupport::waitFor([&] { return CategoryPageFixture::childrenOf(menu) == 4; }));
    // The late reply of the first entry comes back after the second's.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(menu->selectIndex, 1);
    // Had the late reply been taken, the first entry's children would stand here under the second
    // entry's selection.
    QCOMPARE(CategoryPageFixture::childNames(menu), (QStringList { "茶具", "锅具", "刀具", "收纳" }));
}

void tst_CategoryPage::refusedCategoriesLeaveTheTopBar()
{
    CategoryPageFixture f;
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM categories"));
    FLView *page = f.open();
    // A null menu right after open() would prove nothing, so the requests are left to finish
    // first.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!page->menu);
    QVERIFY(page->SearchBar->isVisible());
    // The bar must still work without a menu: its cancel button takes the page away.
    TestSupport::click(page->cancelButton);
    QVERIFY(TestSupport::waitFor([&] { return f.pages<FLView>().isEmpty(); }));
}

void tst_CategoryPage::searchBarOpensTheSearchPage()
{
    CategoryPageFixture f;
    FLView *page = f.open();
    // The handler answers false, so the bar on this page does not go into editing; the search page
    // that it opens takes the input instead.
    QVERIFY(!page->searchBarShouldBeginEditing(page->SearchBar));
    QCOMPARE(f.pages<SearchTableView>().size(), 1);
    SearchTableView *search = f.pages<SearchTableView>().first();
    QVERIFY(search->KeyWord.isEmpty());
    QVERIFY(!search->isBrand);
    QVERIFY(!search->isShopGoods);
    QVERIFY(AccountPageFixture::settle()); // the search page's own request ends with this test
}

void tst_CategoryPage::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    for (const char *action : { "get_category_all", "get_category_children_all", "get_category_advertisement" }) {
        // Walks the enum by number, so the fault kinds must stay consecutive, with TimeOut first
        // and FailureCode last, for the rows to cover them.
        for (int kind = int(TestSupport::FaultKind::TimeOut); kind <= int(TestSupport::FaultKind::FailureCode); ++kind) {
            const auto fault = TestSupport::FaultKind(kind);
            QTest::addRow("%s %s", action, qPrintable(TestSupport::FaultMatrix::name(fault)))
                << QString::fromLatin1(action) << fault;
        }
    }
}

void tst_CategoryPage::requestsSurviveFaults()
{
    QFETCH(QString, action);
    QFETCH(TestSupport::FaultKind, fault);
    CategoryPageFixture f;
    // Declared before the lambdas, which capture it by reference: for the category request it is
    // act itself that creates the page.
    FLView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = action;
    // This default remains in force for the ad request, where a refusal shows no notice. The other
    // two actions replace it below.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (action == u"get_category_all") {
        // No categories came: the page says why instead of standing blank as if there were none.
        step.refusal = TestSupport::RefusalNotice::Message;
        step.noReplyNotice = QStringLiteral("网络异常");
        step.act = [&] {
            // A repeated act asks again on the same page instead of presenting a second one.
            if (page)
                page->GetDataFromNet();
            else
                page = f.open();
        };
        // The menu's own requests are waited for too, so that none is still open when the
        // sandbox of this row goes.
        step.succeeded = [&] {
            return page && page->menu && CategoryPageFixture::childrenOf(page->menu) == 20
                && page->menu->AdsData.size() == 3;
        };
    } else {
        // Here the page is loaded without a fault first, so that the fault meets the request sent
        // by the tap and not the one sent on opening.
        page = f.openLoaded();
        QVERIFY(page);
        QVERIFY(AccountPageFixture::settle());
        step.act = [&] { CategoryPageFixture::tapLeft(page->menu, 1); };
        if (action == u"get_category_children_all") {
            // The entry's sub-categories did not come: the page says why.
            step.refusal = TestSupport::RefusalNotice::Message;
            step.noReplyNotice = QStringLiteral("网络异常");
        }
        // A tap asks for children and ads separately. Both branches wait for both results, 4
        // children and 1 ad, so the request that was not hit is finished too.
        if (action == u"get_category_children_all")
            step.succeeded = [&] {
                return CategoryPageFixture::childrenOf(page->menu) == 4 && page->menu->AdsData.size() == 1;
            };
        else
            step.succeeded = [&] {
                return page->menu->AdsData.size() == 1 && CategoryPageFixture::childrenOf(page->menu) == 4;
            };
    }
    // Runs while fixture, page and step are all in scope, as the step's lambdas refer to them.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_CategoryPage)
#include "tst_CategoryPage.moc"
