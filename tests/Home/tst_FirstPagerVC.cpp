/*
 * Runs the home page against a local sandbox server and checks what it shows, what it sends and
 * which pages it opens. A typical test picks the login, opens the page, waits until the floors are
 * filled, then scrolls, clicks, pulls down or loads more and compares the page's fields with the
 * seeded data. Refused and late answers come from one-shot faults queued on the server before the
 * request they are meant to hit. Answers arrive asynchronously, so results are polled for, and
 * pending requests are settled before a test asserts that something did not happen.
 */
#include "HomeFixture.h"
#include "TestMain.h"

#include "Account/MineBadgeRules.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GuessLikeCell.h"
#include "Home/Cells/HomeSectionCell.h"
#include "Home/Cells/ZTA5Cell.h"
#include "Home/HomeFloorRules.h"
#include "Kit/BannerView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Messages/MyMessageView.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreGoodsInfo.h"

// The home tab against the sandbox: header area, floors, titles, the scroll rule, the badge,
// the message button, pull-down rounds, the guess-you-like grid and opening its goods.
class tst_FirstPagerVC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function and again around each data row, so
    // rows share no page, login or server state.
    void init();
    void cleanup();
    // Qt Test pairs a _data slot with the test of the same name and runs that test once per row;
    // renaming one without the other breaks the pair.
    void wholeTab_data();
    void wholeTab();
    void rowsFollowTheTypeTable();
    void headerAreaLayout();
    void scrollRuleOnThePage();
    void badge_data();
    void badge();
    void guestMessageButtonLogsInThenOpens();
    void sellerMessageButtonOpensAtOnce();
    void tapsHandTheItemOn();
    void carouselDragPagesOnlyATapSelects_data();
    void carouselDragPagesOnlyATapSelects();
    void delayedThemeStreetOvertakenByPullDown();
    void refusedWorthBuyEmptiesTheTable();
    void closingBeforeTheBannersTakesTheHeader();
    void identicalPullDownGivesTheSameSections();
    void gridPaging();
    void gridFailureEndsTheFooterIdle();
    void gridRefreshDropsAnOlderPage();
    void gridMakesCellsOnlyForWhatIsSeen();
    void openingGridGoods_data();
    void openingGridGoods();
    void gridHeightForCount_data();
    void gridHeightForCount();

private:
    // Built in init and dropped in cleanup, so no test may keep a pointer from it beyond its own
    // run.
    std::unique_ptr<HomeFixture> f;
};

void tst_FirstPagerVC::init()
{
    f = std::make_unique<HomeFixture>();
    // Stored before a page exists, so each page opens with the same value in the defaults.
    Kit::defaults().setObject(1, QStringLiteral("FirstLogin"));
}

void tst_FirstPagerVC::cleanup()
{
    // Requests a test started end in it, not in the next test.
    AccountPageFixture::settle();
    // The fixture goes only after the pending requests have ended, since it holds the sandbox
    // server that answers them.
    f.reset();
    // The screen size is global and rowsFollowTheTypeTable changes it; the other tests have 375
    // and 667 built into their expected numbers.
    Kit::Screen::setSize(QSizeF(375, 667));
}

void tst_FirstPagerVC::wholeTab_data()
{
    QTest::addColumn<bool>("guest");
    QTest::newRow("seller") << false;
    QTest::newRow("guest") << true;
}

// Walks the whole tab once as a seller and once as a guest: first the data, then the loaded
// pictures, the scrolled bar and the grid down to its end. Both rows expect the same content.
void tst_FirstPagerVC::wholeTab()
{
    QFETCH(bool, guest);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    // The page is 618 high, 49 less than the screen.
    QCOMPARE(page->frame(), QRectF(0, 0, 375, 667 - 49));
    QVERIFY(HomeFixture::waitFilled(page));
    QCOMPARE(page->banner1Arr.size(), 3);
    QCOMPARE(page->banner2Arr.size(), 1);
    QCOMPARE(page->bkimgArr.size(), 1);
    QCOMPARE(page->entranceArr.size(), 8);
    // Section 0 holds nine floors and section 1 ten. TitleSource runs parallel to DataSource, so
    // title 9500 belongs to section 0 and 9501 to section 1.
    QCOMPARE(page->DataSource.at(0).size(), 9);
    QCOMPARE(page->DataSource.at(1).size(), 10);
    QCOMPARE(page->TitleSource.at(0)->Id.toInt(), 9500);
    QCOMPARE(page->TitleSource.at(1)->Id.toInt(), 9501);
    QCOMPARE(page->DataSource.at(1).last()->Type, QStringLiteral("ZTA5D"));
    QCOMPARE(page->SearchBar->placeholder(), Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    QCOMPARE(page->Editbtn->tag(), 10000);
    QVERIFY(page->GoTopBtn->isHidden());
    // Only the grid waits for a load-more.
    QCOMPARE(f->sent(QStringLiteral("get_guess_like_list")), 0);
    // Filled floors do not mean loaded pictures, so the notice picture and the first tile are
    // waited for separately before the screenshot is taken.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && page->TopIMGView->frame().height() > 0; }));
    QVERIFY(TestSupport::waitFor([page] {
        const auto *cell = page->MainTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 });
        auto *home = qobject_cast<const HomeSectionCell *>(cell);
        return home && !home->slotButtons().first()->image().isNull();
    }));
    const QString who = guest ? QStringLiteral("guest") : QStringLiteral("seller");
    TestSupport::screenshot(f->window->window(), QStringLiteral("home-%1-top").arg(who));

    // 600 lies past the carousel's height of 375 / 1.79, about 209.5, so the bar is in its
    // scrolled state, yet it is less than one screen from the top, so the page follows the jump.
    page->MainTableView->setContentOffset(QPointF(0, 600));
    QVERIFY(!page->topImageView->isHidden());
    QVERIFY(page->Editbtn->isSelected());
    TestSupport::screenshot(f->window->window(), QStringLiteral("home-%1-scrolled").arg(who));

    // The grid's pages, to its end.
    for (int i = 0; i < 4; ++i) {
        // Three loads bring 10, 10 and 3 goods. The fourth brings none, and only that one marks
        // the grid as over.
        HomeFixture::loadMore(page);
        // The next load-more must wait until the footer is idle, because one triggered during a
        // running load does not count as a further page.
        QVERIFY(TestSupport::waitFor([page] { return !page->MainTableView->refreshFooter()->isRefreshing(); }));
    }
    QCOMPARE(page->CollectView->ListDataSource.size(), 23);
    QVERIFY(page->CollectView->IsOver);
    QCOMPARE(page->MainTableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    QCOMPARE(page->MainTableView->tableFooterView(), page->CollectView);
    // 23 goods in two columns make 12 rows, the last one half filled.
    QCOMPARE(page->CollectView->frame().height(), GuessLikeCollectView::heightForCount(23, 375));
    page->MainTableView->setContentOffset(page->MainTableView->maximumContentOffset());
    // Polls until each visible tile has finished loading its picture. An empty list counts as not
    // ready, otherwise the loop would pass before any tile exists.
    QVERIFY(TestSupport::waitFor([page] {
        const auto cells = page->CollectView->visibleCells();
        if (cells.isEmpty())
            return false;
        for (auto *cell : cells) {
            auto *tile = qobject_cast<GuessLikeCell *>(cell);
            if (!tile || !tile->IMG || tile->IMG->isLoadingImage())
                return false;
        }
        return true;
    }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("home-%1-grid-end").arg(who));
    const QString seller = guest ? QStringLiteral("10") : QString::number(Sandbox::Seed::seller.sellerId);
    QVERIFY(f->sent(QStringLiteral("get_main_page_banner")) >= 1);
}

// Checks header and row heights at three screen widths, with the expected row height taken from
// the rule table for each floor's type.
void tst_FirstPagerVC::rowsFollowTheTypeTable()
{
    for (double width : { 320.0, 375.0, 414.0 }) {
        // The size is set before the page opens, so the page is laid out for that width from the
        // start.
        QVERIFY(Kit::Screen::setSize(QSizeF(width, width == 320 ? 568 : width == 414 ? 736 : 667)));
        f->storeLogin(Sandbox::Seed::seller, 0);
        FirstPagerVC *page = f->openHome();
        QVERIFY(HomeFixture::waitFilled(page));
        for (int s = 0; s < page->DataSource.size(); ++s) {
            // Section headers scale with the width: 375 / 7.6 is about 49.3.
            QCOMPARE(page->MainTableView->rectForHeaderInSection(s).height(), width / 7.6);
            for (int r = 0; r < page->DataSource.at(s).size(); ++r) {
                const QString type = page->DataSource.at(s).at(r)->Type;
                const auto kind = HomeFloorRules::floorKind(type, width);
                QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ s, r }).height(), kind.height);
            }
        }
        // Each row's cell is the class its identifier names.
        page->MainTableView->scrollToRowAtIndexPath({ 1, 9 }, Kit::TableViewScrollPosition::Top, false);
        // Row 9 of section 1 is the ZTA5D floor. It is scrolled into view first so that the table
        // has a cell for it, and that cell is registered under the shorter identifier ZTA5.
        auto *cell = qobject_cast<ZTA5Cell *>(page->MainTableView->cellForRowAtIndexPath({ 1, 9 }));
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("ZTA5"));
        // The foot button scales too: 41.6 at 320, 48.75 at 375 and 53.82 at 414.
        QCOMPARE(cell->FootBtn->frame().height(), 0.13 * width);
        // The page is deleted and the leftovers flushed before the next width, so that two pages
        // of different sizes never stand side by side.
        delete page;
        f->flush();
    }
}

// Checks how the header area stacks from top to bottom: carousel, notice picture, entrance icons,
// then a gap of 5. Each part starts where the one above it ends.
void tst_FirstPagerVC::headerAreaLayout()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    const double W = 375;
    const double carousel = W / 1.79;
    QCOMPARE(page->BannerScrollView->frame(), QRectF(0, 0, W, carousel));
    QCOMPARE(page->BannerScrollView->numberOfItems(), 3);
    // Four icons share a row, so each is 93.75 wide, and its height follows from the aspect. The
    // aspect is dereferenced unchecked, so the rules must supply one.
    const double icon = (W / 4) / *HomeFloorRules::entranceAspect();
    // The notice picture is 750 × 100: W × 100/750 high once it has loaded.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView->frame().height() > 0; }));
    QCOMPARE(page->TopIMGView->frame(), QRectF(0, carousel, W, W * 100 / 750));
    // The 50 is the notice picture's height, 375 * 100 / 750. The eight entrances fill two rows of
    // four, hence twice the icon height.
    QCOMPARE(page->EntranceView->frame(), QRectF(0, carousel + 50, W, 2 * icon));
    QCOMPARE(page->HeaderView->frame().height(), page->EntranceView->frame().bottom() + 5);
    QCOMPARE(page->MainTableView->tableHeaderView(), page->HeaderView);
    // Icon tags count up from 1000, so 1004 is the fifth icon, the first of the second row, which
    // puts it at x 0 and one icon height down.
    auto *fifth = qobject_cast<Kit::Button *>(page->EntranceView->viewWithTag(1004));
    QVERIFY(fifth);
    QCOMPARE(fifth->frame(), QRectF(0, icon, W / 4, icon));
}

// Steps the table through the offsets where the bar changes. The order matters, because the page
// judges a new offset by its distance from earlier ones.
void tst_FirstPagerVC::scrollRuleOnThePage()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    // The carousel's height, about 209.5, is the offset at which the bar turns opaque and both its
    // buttons become selected.
    const double B = 375 / 1.79;
    // One point short of the limit the bar is almost opaque, with an alpha between 0.98 and 1, and
    // the buttons have not changed yet. Together with the next step this pins the limit to exactly
    // B.
    page->MainTableView->setContentOffset(QPointF(0, B - 1));
    QVERIFY(page->topImageView->backgroundColor().alphaF() < 1.0);
    QVERIFY(page->topImageView->backgroundColor().alphaF() > 0.98);
    QVERIFY(!page->Editbtn->isSelected());
    QVERIFY(!page->SearchBtn->isSelected());
    page->MainTableView->setContentOffset(QPointF(0, B));
    QCOMPARE(page->topImageView->backgroundColor(), Kit::RGBColor(247, 247, 247));
    QCOMPARE(page->TopImageLineView->backgroundColor(), Kit::RGBColor(247, 247, 247));
    QVERIFY(page->Editbtn->isSelected());
    QVERIFY(page->SearchBtn->isSelected());
    QVERIFY(page->GoTopBtn->isHidden());
    // A jump of a whole screen is not followed.
    page->MainTableView->setContentOffset(QPointF(0, B + 667));
    // ContentSizeY holds the last offset the page followed. It stays at B because a step of
    // exactly 667 already counts as a whole screen.
    QCOMPARE(page->ContentSizeY, B);
    QVERIFY(page->GoTopBtn->isHidden());
    // Steps below a screen are, up to the screen height: then the go-to-top button shows.
    page->MainTableView->setContentOffset(QPointF(0, B + 400));
    page->MainTableView->setContentOffset(QPointF(0, 700));
    // B + 400 is about 609.5, so the second step to 700 is only about 90.5. Both steps are
    // followed, and 700 is past the screen height of 667.
    QCOMPARE(page->ContentSizeY, 700.0);
    QVERIFY(!page->GoTopBtn->isHidden());
    TestSupport::click(page->GoTopBtn);
    // The followed offset is reset at once by the click, while the table itself may still be on
    // its way up and has to be waited for.
    QCOMPARE(page->ContentSizeY, 0.0);
    QVERIFY(TestSupport::waitFor([page] { return page->MainTableView->contentOffset().y() == 0; }));
    // Pulled past the top, the bar hides until the offset is back.
    page->MainTableView->setContentOffset(QPointF(0, -20));
    QVERIFY(page->topImageView->isHidden());
    page->MainTableView->setContentOffset(QPointF(0, 0));
    QVERIFY(!page->topImageView->isHidden());
}

void tst_FirstPagerVC::badge_data()
{
    QTest::addColumn<int>("push");
    QTest::addColumn<int>("chat");
    QTest::addColumn<int>("offline");
    QTest::addColumn<QString>("shown");
    // The expected text is the sum of the three counts, as in 2 + 1 + 0 giving 3. An empty text
    // stands for no badge at all.
    QTest::newRow("offline only") << 0 << 0 << 3 << "3";
    QTest::newRow("push and chat") << 2 << 1 << 0 << "3";
    QTest::newRow("all three") << 1 << 1 << 1 << "3";
    QTest::newRow("none") << 0 << 0 << 0 << "";
}

void tst_FirstPagerVC::badge()
{
    QFETCH(int, push);
    QFETCH(int, chat);
    QFETCH(int, offline);
    QFETCH(QString, shown);
    // The shared rule the page uses for the sum.
    const auto text = MineBadgeRules::unreadBadge(push, chat, offline);
    // The rule gives no value when there is nothing to show; value_or turns that into the empty
    // text used in the data rows.
    QCOMPARE(text.value_or(QString()), shown);
    // The page part below sets only the offline count, so rows with push or chat counts stop after
    // the rule itself has been checked.
    if (push || chat)
        return;
    // The page counts on both notifications.
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(page->MessageLab->isHidden());
    Kit::defaults().setObject(offline, QStringLiteral("LiXianCount"));
    // A changed count shows only after a notification. One name is posted after the count is
    // raised and the other after it is cleared, so each has to trigger a recount.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("showPushNoticebtn"));
    QCOMPARE(page->MessageLab->isHidden(), shown.isEmpty());
    QCOMPARE(page->MessageLab->isHidden() ? QString() : page->MessageLab->text(), shown);
    Kit::defaults().setObject(0, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    QVERIFY(page->MessageLab->isHidden());
}

// A guest who taps the message button gets the login page first. Once the login succeeds the
// message page opens by itself, without a second tap, and exactly once.
void tst_FirstPagerVC::guestMessageButtonLogsInThenOpens()
{
    f->asGuest();
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    TestSupport::click(page->SearchBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<LoginView>().isEmpty(); }));
    // Checked while the login page is up: the message page must not open underneath it.
    QVERIFY(f->pages<MyMessageView>().isEmpty());
    LoginView *login = f->pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<MyMessageView>().isEmpty(); }));
    QCOMPARE(f->pages<MyMessageView>().size(), 1);
}

// With a stored login the page opens within the click itself, so nothing is waited for, neither
// the floors before the tap nor the message page after it.
void tst_FirstPagerVC::sellerMessageButtonOpensAtOnce()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    TestSupport::click(page->SearchBtn);
    QCOMPARE(f->pages<MyMessageView>().size(), 1);
    QVERIFY(f->pages<LoginView>().isEmpty());
}

// Each tappable part must emit clickActionRequested with its own item. The ids are collected in
// tap order and compared as one list, so a missing, doubled or swapped tap shows up.
void tst_FirstPagerVC::tapsHandTheItemOn()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    QList<int> handed;
    int scans = 0;
    int searches = 0;
    connect(page, &FirstPagerVC::clickActionRequested, page,
            [&handed](const FirstPageAdsModel &item) { handed.append(item.Id.toInt()); });
    connect(page, &FirstPagerVC::scanRequested, page, [&scans] { ++scans; });
    connect(page, &FirstPagerVC::searchRequested, page, [&searches] { ++searches; });
    // An entrance icon, the notice picture, a carousel picture and a floor tile. Each tap is
    // routed to its page, which is closed again before the next tap.
    auto closeRouted = [this, page] {
        // Pending answers are let in before the pages are closed, otherwise a page opened by a
        // late answer would cover the target of the next tap.
        QVERIFY(TestSupport::roundTrip());
        QVERIFY(AccountPageFixture::settle());
        f->closePagesBut(page);
    };
    TestSupport::click(qobject_cast<QWidget *>(page->EntranceView->viewWithTag(1002)));
    closeRouted();
    // The notice picture has no height until it has loaded, and without a height there is nothing
    // to click.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView->frame().height() > 0; }));
    TestSupport::click(page->TopIMGView);
    closeRouted();
    TestSupport::click(page->BannerScrollView);
    closeRouted();
    auto *cell = qobject_cast<HomeSectionCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(cell);
    // Slot buttons and the floor's ListArr share their index, so button 1 has to hand on entry 1.
    TestSupport::click(cell->slotButtons().at(1));
    closeRouted();
    QCOMPARE(handed, (QList<int> { 9402, 9200, 9100, page->DataSource.at(0).at(0)->ListArr.at(1)->Id.toInt() }));
    // Section headers are pictures only.
    auto *header = qobject_cast<Kit::Button *>(page->MainTableView->headerViewForSection(0));
    QVERIFY(header);
    // The header carries its title's id as its tag, yet a click on it must leave the list at four
    // items.
    QCOMPARE(header->tag(), 9500);
    TestSupport::click(header);
    QCOMPARE(handed.size(), 4);
    TestSupport::click(page->Editbtn);
    QCOMPARE(scans, 1);
    // Closes whatever the scan request opened, so that the search field is free to be clicked.
    f->closePagesBut(page);
    TestSupport::click(page->SearchBar->textField());
    QCOMPARE(searches, 1);
    // The search field acts as a button: the tap asks for the search page and must not leave the
    // bar in editing mode.
    QVERIFY(!page->SearchBar->isEditing());
}

void tst_FirstPagerVC::carouselDragPagesOnlyATapSelects_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("scrolls");
    // Points are in the carousel's own coordinates. A drag of 240 out of 375 turns the page, and
    // from the first of three banners a drag to the right wraps round to index 2.
    QTest::newRow("slow drag to the left: the next banner") << QPoint(300, 100) << QPoint(60, 104) << 1 << false << false;
    QTest::newRow("slow drag to the right: the last banner") << QPoint(60, 100) << QPoint(300, 96) << 2 << false << false;
    // 30 points are too few to turn the page but too many for a tap, so the index stays 0 and
    // nothing is selected.
    QTest::newRow("short drag: springs back") << QPoint(200, 100) << QPoint(170, 100) << 0 << false << false;
    QTest::newRow("drag up: the table scrolls") << QPoint(200, 180) << QPoint(204, 40) << 0 << false << true;
    // A movement of one point still counts as a tap.
    QTest::newRow("tap") << QPoint(200, 100) << QPoint(201, 100) << 0 << true << false;
}

// Real mouse events through the window, slowly, as a hand drags: the carousel sits in the
// table's header, and the table sees the same events.
void tst_FirstPagerVC::carouselDragPagesOnlyATapSelects()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, index);
    QFETCH(bool, selects);
    QFETCH(bool, scrolls);
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    Kit::BannerView *banner = page->BannerScrollView;
    QCOMPARE(banner->currentIndex(), 0);
    QList<int> handed;
    connect(page, &FirstPagerVC::clickActionRequested, page,
            [&handed](const FirstPageAdsModel &item) { handed.append(item.Id.toInt()); });
    // The events go to the native window, so Qt picks the receiving widget as it does for a real
    // mouse.
    QWindow *window = banner->window()->windowHandle();
    QVERIFY(window);
    auto at = [banner](const QPoint &p) { return banner->mapTo(banner->window(), p); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(from));
    // 24 moves with a delay of 15 ms each take at least 360 ms, 10 points a step for the 240 point
    // drags. Multiplying before dividing keeps the rounding small and lands the last step exactly
    // on the end point.
    const int steps = 24;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, at(from + (to - from) * i / steps), 15);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to), 120);
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(banner->currentIndex(), index);
    // 9100 is the first banner. The drags must leave the list empty, even when they turn the page.
    QCOMPARE(handed, selects ? QList<int> { 9100 } : QList<int>());
    QCOMPARE(page->MainTableView->contentOffset().y() > 0, scrolls);
    // The strip rests on the page it shows.
    QVERIFY(TestSupport::waitFor([banner, index] {
        Kit::View *strip = banner->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly).first();
        // One slot lies before the first banner, so index 0 rests at -375 and index 2 at -1125.
        // The index changes before the strip has stopped moving, hence the wait.
        return strip->frame().x() == -(index + 1) * banner->frame().width();
    }));
}

// A slow answer from an older round must not add its floors to the newer round that overtook it.
void tst_FirstPagerVC::delayedThemeStreetOvertakenByPullDown()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    Sandbox::Fault slow;
    slow.service = QStringLiteral("MainpageService");
    slow.action = QStringLiteral("get_theme_street_list");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    // The fault serves one request and then leaves the server's list, so an empty list tells that
    // the slow request has arrived there.
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    const int before = f->sent(QStringLiteral("get_theme_street_list"));
    HomeFixture::pullDown(page);
    // The first round's theme street is on its way (slowly); a second pull-down overtakes it.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    HomeFixture::pullDown(page);
    // The count was taken before the first pull-down, so plus two means that both rounds have sent
    // their request.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_theme_street_list")) == before + 2; }));
    // The late answer has to be in before the counts below mean anything. Had it been used, there
    // would be a third section or more than ten floors in section 1.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->DataSource.size(), 2);
    QCOMPARE(page->DataSource.at(1).size(), 10);
    QCOMPARE(page->TitleSource.size(), 2);
    QCOMPARE(page->MainTableView->numberOfSections(), 2);
}

// Covers two cases: both floor lists refused, which empties the table, and only the first refused,
// which moves the theme street up to section 0.
void tst_FirstPagerVC::refusedWorthBuyEmptiesTheTable()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    Sandbox::Fault refused;
    refused.service = QStringLiteral("MainpageService");
    refused.action = QStringLiteral("get_worth_buy_list");
    refused.mode = Sandbox::Fault::Mode::Code;
    refused.times = 1;
    f->sandbox.server().addFault(refused);
    // Copied from the first fault, so both refusals carry the same message and the toast wait
    // matches whichever comes first.
    Sandbox::Fault streetRefused = refused;
    streetRefused.action = QStringLiteral("get_theme_street_list");
    f->sandbox.server().addFault(streetRefused);
    HomeFixture::pullDown(page);
    QVERIFY(waitForToast(refused.message));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(page->DataSource.isEmpty());
    // The table shows what the page holds: no floors left from before.
    QCOMPARE(page->MainTableView->numberOfSections(), 1);
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ 0, 0 }).height(), 0.0);
    // The theme street alone then heads section 0 with its own title.
    HomeFixture::pullDown(page);
    QVERIFY(HomeFixture::waitFilled(page));
    // The good round must be over, refresh header included, before the next pull-down starts a new
    // one.
    QVERIFY(TestSupport::waitFor([page] { return !page->MainTableView->refreshHeader()->isRefreshing(); }));
    // Only the worth-buy list is refused this time; the theme street answers normally.
    f->sandbox.server().addFault(refused);
    HomeFixture::pullDown(page);
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 1; }));
    QCOMPARE(page->TitleSource.size(), 1);
    // The title must move up with its floors. If 9500 stayed at index 0, the ten theme street
    // floors would stand under the wrong header.
    QCOMPARE(page->TitleSource.first()->Id.toInt(), 9501);
    QCOMPARE(page->DataSource.first().size(), 10);
}

// The header view is made before the table takes it over. When the banners are refused that
// handover does not happen, and deleting the page must still destroy the view.
void tst_FirstPagerVC::closingBeforeTheBannersTakesTheHeader()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    Sandbox::Fault refused;
    refused.service = QStringLiteral("MainpageService");
    refused.action = QStringLiteral("get_main_page_banner");
    refused.mode = Sandbox::Fault::Mode::Code;
    refused.times = 1;
    f->sandbox.server().addFault(refused);
    FirstPagerVC *page = f->openHome();
    // A QPointer turns null when its object is destroyed, which is what the last check relies on.
    QPointer<Kit::View> header = page->HeaderView;
    QVERIFY(header);
    // Not shown over the page while the table has not taken it.
    QVERIFY(header->isHidden() || header->parentWidget() != page);
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    delete page;
    QVERIFY(!header);
}

// A pull-down that returns the same data must replace the floors, not append to them, and must
// bring the bar and the refresh header back to rest.
void tst_FirstPagerVC::identicalPullDownGivesTheSameSections()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    // Flattens the floor types in table order, so one comparison covers the number, order and kind
    // of the floors.
    auto types = [page] {
        QStringList out;
        for (const auto &section : page->DataSource)
            for (const auto &floor : section)
                out << floor->Type;
        return out;
    };
    const QStringList first = types();
    const int banners = f->sent(QStringLiteral("get_main_page_banner"));
    HomeFixture::pullDown(page);
    // The bar hides as soon as the pull-down starts and returns once the round is over.
    QVERIFY(page->topImageView->isHidden());
    // Waits for the new round's request first, because the floors of the first round could satisfy
    // waitFilled at once.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_main_page_banner")) > banners; }));
    QVERIFY(HomeFixture::waitFilled(page));
    QVERIFY(TestSupport::waitFor([page] { return !page->topImageView->isHidden(); }));
    QCOMPARE(types(), first);
    QCOMPARE(page->TitleSource.size(), 2);
    QVERIFY(!page->MainTableView->refreshHeader()->isRefreshing());
}

// Follows the grid from empty to its end: the first load, appending, starting over after a
// pull-down, a doubled load-more and the final empty page.
void tst_FirstPagerVC::gridPaging()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    GuessLikeCollectView *grid = page->CollectView;
    // The grid becomes the table's footer only once it has goods to show.
    QVERIFY(page->MainTableView->tableFooterView() != grid);
    // The first load-more on an empty grid loads page 1.
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->IsHaveData(); }));
    QCOMPARE(grid->Page, 1);
    QCOMPARE(grid->ListDataSource.size(), 10);
    QCOMPARE(grid->TitleArr.size(), 1);
    QCOMPARE(page->MainTableView->tableFooterView(), grid);
    // Ten goods make five rows of 251.875 plus the title strip of about 49.3, roughly 1308.7 in
    // all.
    QCOMPARE(grid->frame().height(), GuessLikeCollectView::heightForCount(10, 375));
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->ListDataSource.size() == 20; }));
    QCOMPARE(grid->Page, 2);
    // The eleventh entry is the first one of page 2, so the new goods were appended behind page 1.
    QCOMPARE(grid->ListDataSource.at(10)->goods_id.toLongLong(), 110110);
    // A pull-down starts again at page 1, which replaces.
    HomeFixture::pullDown(page);
    // Size and page number are tested together, so the wait ends only when the reload has replaced
    // the list and set the counter back.
    QVERIFY(TestSupport::waitFor([grid] { return grid->ListDataSource.size() == 10 && grid->Page == 1; }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(grid->ListDataSource.first()->goods_id.toLongLong(), 110001);
    // Two load-mores in a row must fetch a single page: the list grows to 20, and the next call
    // brings the last three.
    HomeFixture::loadMore(page);
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->ListDataSource.size() == 20; }));
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->ListDataSource.size() == 23; }));
    // A short page of three does not end the list. The end is known only after one more load
    // brings nothing.
    QVERIFY(!grid->IsOver);
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->IsOver; }));
    QCOMPARE(grid->ListDataSource.size(), 23);
    QCOMPARE(page->MainTableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    // The price of a goods, exact.
    QCOMPARE(GuessLikeCell::priceText(grid->ListDataSource.first()->cost_price), QStringLiteral("￥128.50"));
}

// A refused page must leave the footer idle, not marked as finished, and keep the goods already
// loaded, so that the user can try again.
void tst_FirstPagerVC::gridFailureEndsTheFooterIdle()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->CollectView->IsHaveData(); }));
    Sandbox::Fault refused;
    refused.service = QStringLiteral("MainpageService");
    refused.action = QStringLiteral("get_guess_like_list");
    refused.mode = Sandbox::Fault::Mode::Code;
    refused.times = 1;
    f->sandbox.server().addFault(refused);
    HomeFixture::loadMore(page);
    QVERIFY(waitForToast(refused.message));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->MainTableView->refreshFooter()->state(), Kit::RefreshState::Idle);
    QCOMPARE(page->CollectView->ListDataSource.size(), 10);
    // The failed page is asked again, not skipped.
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->CollectView->ListDataSource.size() == 20; }));
    // Had the page counter moved on after the failure, page 3 would have come next and the list
    // would hold 13 goods instead of 20.
    QCOMPARE(page->CollectView->ListDataSource.at(10)->goods_id.toLongLong(), 110110);
}

// A refresh starts while page 2 is still on its way. The late page 2 belongs to the old round and
// must not be appended to the new page 1.
void tst_FirstPagerVC::gridRefreshDropsAnOlderPage()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    GuessLikeCollectView *grid = page->CollectView;
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([grid] { return grid->IsHaveData(); }));
    Sandbox::Fault slow;
    slow.service = QStringLiteral("MainpageService");
    slow.action = QStringLiteral("get_guess_like_list");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    HomeFixture::loadMore(page); // page 2, slow
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    grid->IsRefreshData(); // page 1 of a new round
    // Three requests in all: page 1, the slow page 2 and page 1 of the new round.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_guess_like_list")) == 3; }));
    QVERIFY(TestSupport::waitFor([&] {
        // Counts the server log lines that name the list. The test goes on only when there are
        // three, the delayed request among them.
        int done = 0;
        for (const QString &line : f->sandbox.server().recentLog())
            done += line.contains(QStringLiteral("get_guess_like_list"));
        return done == 3;
    }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    // With the late page accepted there would be 20 goods and the counter would stand at 2.
    QCOMPARE(grid->ListDataSource.size(), 10);
    QCOMPARE(grid->Page, 1);
}

// Tiles must be made for the visible part only, although the grid's frame spans all 23 goods.
void tst_FirstPagerVC::gridMakesCellsOnlyForWhatIsSeen()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    for (int i = 0; i < 3; ++i) {
        HomeFixture::loadMore(page);
        // The page number shows that the answer was taken in, the idle footer that another load
        // may start. Both are needed before the next call.
        QVERIFY(TestSupport::waitFor([page, i] { return page->CollectView->Page == i + 1 && !page->MainTableView->refreshFooter()->isRefreshing(); }));
    }
    QCOMPARE(page->CollectView->ListDataSource.size(), 23);
    // At the top, the grid is out of view: no tiles.
    page->MainTableView->setContentOffset(QPointF(0, 0));
    QCOMPARE(page->CollectView->visibleCells().size(), 0);
    page->MainTableView->setContentOffset(page->MainTableView->maximumContentOffset());
    const int seen = int(page->CollectView->visibleCells().size());
    QVERIFY(seen > 0);
    // A row is 251.875 high and the page 618, so at most four rows can be partly in view, which
    // makes eight tiles.
    QVERIFY2(seen <= 8, qPrintable(QString::number(seen)));
    QVERIFY(page->CollectView->numberOfCellObjects() < 23);
}

// The detail column tells a tap on the tile from the buy button. Mall goods open the same page
// either way, while points goods lead to their info page or their buy page.
void tst_FirstPagerVC::openingGridGoods_data()
{
    QTest::addColumn<qint64>("goods");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<bool>("event");
    QTest::newRow("mall goods, tile") << qint64(110001) << true << "GoodsDetailView" << true;
    QTest::newRow("mall goods, buy button") << qint64(110001) << false << "GoodsDetailView" << true;
    QTest::newRow("points goods, tile") << qint64(110002) << true << "ScoreGoodsInfo" << false;
    QTest::newRow("points goods, buy button") << qint64(110002) << false << "ScoreGoodsBuy" << false;
    // This id is not on the grid's first page, so the test calls the page directly instead of
    // clicking a tile.
    QTest::newRow("unknown goods") << qint64(119999) << true << "" << false;
}

void tst_FirstPagerVC::openingGridGoods()
{
    QFETCH(qint64, goods);
    QFETCH(bool, detail);
    QFETCH(QString, opens);
    QFETCH(bool, event);
    f->storeLogin(Sandbox::Seed::seller, 0);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->CollectView->IsHaveData(); }));
    // Stays at -1 when the goods are not in the list, which selects the direct call below.
    int row = -1;
    for (int i = 0; i < page->CollectView->ListDataSource.size(); ++i) {
        if (page->CollectView->ListDataSource.at(i)->goods_id.toLongLong() == goods)
            row = i;
    }
    if (row >= 0) {
        // Bring the tile into view and use it as a user would.
        const double top = page->CollectView->frame().y() + page->CollectView->frameForItemAtIndexPath({ 0, row }).y();
        // Leaves 100 points above the tile and stops at the largest offset, so the table is never
        // scrolled past its end. Scrolling comes first because the grid makes tiles only for what
        // is in view.
        page->MainTableView->setContentOffset(QPointF(0, std::min(top - 100, page->MainTableView->maximumContentOffset().y())));
        auto *tile = qobject_cast<GuessLikeCell *>(page->CollectView->cellForItemAtIndexPath({ 0, row }));
        QVERIFY(tile);
        if (detail)
            TestSupport::click(tile);
        else
            tile->BuyClick(); // the tile keeps its buy button off screen
    } else {
        page->CollectViewClickWithGoodsID(goods, detail);
    }
    // Each row sends this request exactly once, the unknown goods included; what opens is checked
    // only after it.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_good_showmodel")) == 1; }));
    // Lets all answers and queued work finish, so that the checks for pages that must not open are
    // not simply made too early.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    const QString goodsText = QString::number(goods);
    if (opens == u"GoodsDetailView") {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<GoodsDetailView>().isEmpty(); }));
    } else if (opens == u"ScoreGoodsInfo") {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
        const QString url = f->pages<ScoreGoodsInfo>().first()->url;
        QVERIFY2(url.endsWith(QStringLiteral("goods.html?pid=110002&from=app")), qPrintable(url));
    } else if (opens == u"ScoreGoodsBuy") {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<ScoreGoodsBuy>().isEmpty(); }));
        // The buy page asks for the goods' spec, and the other request checked below must stay
        // unsent.
        QVERIFY(TestSupport::waitFor([this] { return f->sent(QStringLiteral("get_integralgoods_spec")) == 1; }));
        QCOMPARE(f->pages<ScoreGoodsBuy>().first()->type, 0);
        QCOMPARE(f->sent(QStringLiteral("produbasecturl")), 0);
    } else {
        QVERIFY(f->pages<GoodsDetailView>().isEmpty());
        QVERIFY(f->pages<ScoreGoodsInfo>().isEmpty());
        QVERIFY(f->pages<ScoreGoodsBuy>().isEmpty());
    }
    if (opens != u"GoodsDetailView")
        QVERIFY(f->pages<GoodsDetailView>().isEmpty());
    // Two recorders listen, and each must get one event for mall goods and none for points or
    // unknown goods.
    QCOMPARE(f->first->events().size(), event ? 1 : 0);
    QCOMPARE(f->second->events().size(), event ? 1 : 0);
    if (event) {
        // Both events carry the goods id as text, but only the second has a label; the first must
        // not even contain the key.
        const QVariantMap one = f->first->events().first();
        const QVariantMap two = f->second->events().first();
        QCOMPARE(one.value(QStringLiteral("event")).toString(), QStringLiteral("GoodsDetail-PickShopping"));
        QCOMPARE(one.value(QStringLiteral("attributes")).toMap(), (QVariantMap { { "good_id", goodsText } }));
        QVERIFY(!one.contains(QStringLiteral("label")));
        QCOMPARE(two.value(QStringLiteral("attributes")).toMap(), (QVariantMap { { "good_id", goodsText } }));
        QCOMPARE(two.value(QStringLiteral("label")).toString(), QStringLiteral("PickShopping"));
    }
}

void tst_FirstPagerVC::gridHeightForCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // Three goods need two rows: 2 * ((160 - 10) * 1.25 + 30) is 435, and the title strip of 320 /
    // 7.6 adds about 42.1.
    QTest::newRow("three at 320") << 3 << 320.0 << 2 * ((160 - 10) * 1.25 + 30) + 320 / 7.6;
    // Without goods only the title strip is left, about 49.3 at a width of 375.
    QTest::newRow("none") << 0 << 375.0 << 375 / 7.6;
    QTest::newRow("two") << 2 << 375.0 << ((187.5 - 10) * 1.25 + 30) + 375 / 7.6;
}

void tst_FirstPagerVC::gridHeightForCount()
{
    QFETCH(int, count);
    QFETCH(double, width);
    QFETCH(double, height);
    // QCOMPARE compares doubles with a small relative tolerance, so the order of the arithmetic
    // does not matter here.
    QCOMPARE(GuessLikeCollectView::heightForCount(count, width), height);
    // The expected heights repeat the formula, so this one row is also held against a plain
    // figure: 477.105 rounded to one decimal.
    if (count == 3)
        QCOMPARE(qRound(height * 10) / 10.0, 477.1);
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the test slots would have no meta-object code.
MALL_TEST_MAIN(tst_FirstPagerVC)
#include "tst_FirstPagerVC.moc"
