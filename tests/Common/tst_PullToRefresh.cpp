/*
 * Drives the pull-to-refresh headers and footers of a list through drags and checks their state,
 * texts, pictures and geometry. One half works on the header and footer set on the table itself,
 * the other on a helper that is handed scroll events by direct calls. A fixture puts a 375 by 667
 * table with 44-point rows into a window, and the tests move its offset as a finger would. Time
 * stands still at a fixed moment, so a delayed finish runs when a test advances the clock. Steps
 * left to the event loop are waited for instead.
 */
#include "Common/EGOHelper.h"
#include "TestMain.h"
#include "Common/EGORefreshTableHeaderView.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using Kit::RefreshState;

namespace {

// Supplies one section of numbered rows. The count decides whether the content fills the list: 3
// rows are 132 points, shorter than the 667-point table, while 30 rows are 1320 points and scroll.
class Rows : public Kit::TableViewDataSource
{
public:
    int count = 0;
    explicit Rows(int rows)
        : count(rows)
    {
    }
    int numberOfRowsInSection(Kit::TableView *, int) override { return count; }
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *table,
                                              const Kit::IndexPath &ip) override
    {
        // A recycled cell already carries its label, so the label is built only for a new cell.
        // Adding it on each call would stack labels on top of one another.
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, QStringLiteral("row"));
            auto *label = new Kit::Label(QRectF(15, 0, 300, 44));
            label->setTag(1);
            cell->contentView()->addSubview(label);
        }
        // The text is set for new and recycled cells alike, otherwise a recycled cell would show
        // the number of its former row. The cast holds because tag 1 is given to a Label above,
        // under the same reuse identifier. Row 0 reads 订单 1.
        static_cast<Kit::Label *>(cell->contentView()->viewWithTag(1))
            ->setText(QStringLiteral("订单 %1").arg(ip.row + 1));
        return cell;
    }
};

// The window, the data source and the table of one test. The table keeps being fed from the rows
// member, so the fixture must stay alive for as long as the table is used.
struct Fixture
{
    TestSupport::RootWindow window;
    Rows rows;
    Kit::TableView *table;
    explicit Fixture(int rowCount)
        : rows(rowCount)
    {
        table = new Kit::TableView(QRectF(0, 0, 375, 667));
        table->setRowHeight(44);
        window.root()->addSubview(table);
        table->setDataSource(&rows);
        table->reloadData();
    }
    // The finger pulls twice the distance the content moves past its edge.
    void pullTo(double offsetY)
    {
        // The offset is set directly instead of through dragBy, so it is exact and not halved:
        // pullTo(-65) leaves the content 65 points down, and a positive value pulls past the
        // bottom. The drag stays open, and a test that wants the finger lifted calls endDragging
        // itself.
        table->beginDragging();
        table->setContentOffset(QPointF(0, offsetY));
    }
};

} // namespace

// QtTest runs init before and cleanup after each test function, and once for each row where a
// function has a matching _data function.
class tst_PullToRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void headerPictureByEdition_data();
    void headerPictureByEdition();
    void headerLogoFollowsScreen_data();
    void headerLogoFollowsScreen();
    void headerLogoShowsWhilePulled();
    void headerIgnoresRepeatedState();
    void footerStates();
    void footerEndPicture();
    void screenshotHeaderWhilePulling();

    void egoDragThresholdIsStrict();
    void egoHelperTopReleaseAtSixtyFive();
    void egoHelperBottomNeedsMoreThanLimit();
    void egoHelperWithoutNetworkStillFinishes();
    void egoHelperTypeOneHasNoTop();
    void egoHelperFinishAtZeroLeavesBoth();
};

void tst_PullToRefresh::init()
{
    // States that follow an animation can then be read on the next line, without waiting for it to
    // play.
    Kit::setAnimationsFinishAtOnce(true);
    // A pinned clock makes the one-second finish of the helper testable to the millisecond.
    Kit::Clock::setNow(QDateTime(QDate(2024, 5, 6), QTime(9, 0), Qt::UTC));
}

void tst_PullToRefresh::cleanup()
{
    // cleanup also runs after a failed check has left a test early, so the pinned clock and the
    // instant animations don't reach the next test.
    Kit::Clock::useSystemClock();
    Kit::setAnimationsFinishAtOnce(false);
    // headerLogoFollowsScreen changes the screen size; the other tests count on 375 by 667.
    Kit::Screen::setSize(QSizeF(375, 667));
}

void tst_PullToRefresh::headerPictureByEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << "xlsx_tvm_down";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "xlsx_rvk_down";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << "xlsx_tvm_down";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "xlsx_velhar_down";
    // An identifier with no edition of its own gets an empty name, and the header then holds a
    // null image but keeps its height of 50.
    QTest::newRow("none") << "com.example.other" << "";
}

void tst_PullToRefresh::headerPictureByEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(QString, picture);
    TestSupport::RootWindow window;
    // Set before the header is built, so that the name and the header's image are both read under
    // this row's edition.
    Kit::Bundle::setBundleIdentifier(bundleId);
    QCOMPARE(MJDIYHeader::logoNameForEdition(), picture);
    auto *header = MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([] {});
    QCOMPARE(header->frame().height(), 50.0);
    QCOMPARE(header->logo->image().isNull(), picture.isEmpty());
    // This header was never given to a table, so the test deletes it itself.
    delete header;
}

void tst_PullToRefresh::headerLogoFollowsScreen_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<double>("centerY");
    // The centre is measured from the header's own top edge, so a negative value lies above it.
    // With the logo 200 points high, a centre of -20 spans from -120 to 80, and the -40 of the
    // tallest screen spans from -140 to 60.
    QTest::newRow("480") << QSizeF(320, 480) << -20.0;
    QTest::newRow("568") << QSizeF(320, 568) << -23.0;
    QTest::newRow("667") << QSizeF(375, 667) << -32.0;
    QTest::newRow("736") << QSizeF(414, 736) << -40.0;
}

void tst_PullToRefresh::headerLogoFollowsScreen()
{
    QFETCH(QSizeF, screen);
    QFETCH(double, centerY);
    // The screen comes first, because the header's geometry depends on it. A refused size fails
    // here rather than as a puzzling frame below.
    QVERIFY(Kit::Screen::setSize(screen));
    auto *header = MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([] {});
    // Before it is in a window the logo has no width.
    header->layoutSubviews();
    QCOMPARE(header->logoFrame().width(), 0.0);
    Fixture f(3);
    // The fixture's table is always built 375 by 667, so it is resized to the row's screen before
    // the header goes in.
    f.table->setFrame(QRectF(QPointF(0, 0), screen));
    f.table->setRefreshHeader(header);
    // Laying out by hand brings the frame up to date without a turn of the event loop.
    header->layoutSubviews();
    QCOMPARE(header->logoFrame().size(), QSizeF(screen.width(), 200));
    QCOMPARE(header->logoFrame().center(), QPointF(screen.width() / 2, centerY));
    // In the list it stands at that place above the header, behind the rows.
    QCOMPARE(header->logo->frame(), header->logoFrame().translated(header->frame().topLeft()));
    // The logo is a child of the list and not of the header, which is why its frame must be
    // shifted by the header's position. For a header whose top is at -50, a centre of -32 becomes
    // -82 in the list.
    QCOMPARE(header->logo->parentWidget(), f.table);
}

void tst_PullToRefresh::headerLogoShowsWhilePulled()
{
    Fixture f(30);
    auto *header = MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([] {});
    f.table->setRefreshHeader(header);
    // Lets pending layout run first, so the check sees the header at rest.
    QCoreApplication::processEvents();
    // At rest nothing of it shows: its foot in the list is a clear strip.
    QVERIFY(header->logo->isHidden());
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, 40)); // 20 points: pulling has begun, not far enough
    QCOMPARE(header->state(), RefreshState::Idle);
    QVERIFY(!header->logo->isHidden());
    // The finger has now moved 140 points, which puts the content 70 points down, beyond the
    // header's height of 50. Letting go there starts the refresh.
    f.table->dragBy(QPointF(0, 100));
    f.table->endDragging();
    QCOMPARE(header->state(), RefreshState::Refreshing);
    QVERIFY(!header->logo->isHidden());
    header->endRefreshing();
    // The way back to the top isn't finished when endRefreshing returns, so this turns the event
    // loop until the offset is 0. The logo is checked only after that.
    QTRY_COMPARE(f.table->contentOffset().y(), 0.0);
    QVERIFY(header->logo->isHidden());
}

// Counts both the block's calls and the state signals, so a repeated state that did its work twice
// would show up in one or the other.
void tst_PullToRefresh::headerIgnoresRepeatedState()
{
    Fixture f(30);
    int calls = 0;
    auto *header = MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([&] { ++calls; });
    f.table->setRefreshHeader(header);
    QList<RefreshState> seen;
    connect(header, &Kit::RefreshComponent::stateChanged, this,
            [&](RefreshState s) { seen << s; });
    header->setState(RefreshState::Idle); // the state it has: ignored
    QVERIFY(seen.isEmpty());
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, 140)); // 70 > 50: pulling
    f.table->endDragging();
    QCOMPARE(calls, 1);
    QCOMPARE(header->state(), RefreshState::Refreshing);
    header->setState(RefreshState::Refreshing);
    // The list holds just the two real changes: neither the repeated Idle nor the repeated
    // Refreshing added an entry. It is compared before endRefreshing, which would add the way
    // back.
    QCOMPARE(seen, (QList<RefreshState> { RefreshState::Pulling, RefreshState::Refreshing }));
    header->endRefreshing();
}

void tst_PullToRefresh::footerStates()
{
    Fixture f(30);
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([] {});
    f.table->setRefreshFooter(footer);
    QCOMPARE(footer->frame().height(), 50.0);
    // The states are set directly, without scrolling, so only the footer's look is under test
    // here.
    footer->setState(RefreshState::Refreshing);
    QCOMPARE(footer->label->text(), QStringLiteral("正在加载更多的数据..."));
    QVERIFY(!footer->label->isHidden());
    QVERIFY(footer->Logo->isHidden());
    footer->endRefreshingWithNoMoreData();
    QCOMPARE(footer->label->text(), QStringLiteral("已经全部加载完毕"));
    // A repeated state changes nothing, even when the texts changed meanwhile.
    footer->Message = QStringLiteral("没有更多订单了");
    footer->endRefreshingWithNoMoreData();
    QCOMPARE(footer->label->text(), QStringLiteral("已经全部加载完毕"));
    // Resetting leaves the no-more-data state. The label is emptied but stays visible, and the
    // next end is a real change again.
    footer->resetNoMoreData();
    QCOMPARE(footer->label->text(), QString());
    QVERIFY(!footer->label->isHidden());
    // The message is read when the state is entered, so the text set further up appears only now.
    footer->endRefreshingWithNoMoreData();
    QCOMPARE(footer->label->text(), QStringLiteral("没有更多订单了"));
    QCOMPARE(footer->label->frame(), footer->bounds());
}

void tst_PullToRefresh::footerEndPicture()
{
    Fixture f(30);
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([] {});
    // With a picture named, the end state shows it instead of the label. footerStates names none
    // and gets the text.
    footer->LogoName = QStringLiteral("no-data_750.jpg");
    f.table->setRefreshFooter(footer);
    footer->endRefreshingWithNoMoreData();
    QVERIFY(!footer->Logo->isHidden());
    QVERIFY(!footer->Logo->image().isNull());
    QVERIFY(footer->label->isHidden());
}

void tst_PullToRefresh::screenshotHeaderWhilePulling()
{
    Fixture f(30);
    auto *header = MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([] {});
    f.table->setRefreshHeader(header);
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, 300)); // the content 150 points down
    QCOMPARE(header->state(), RefreshState::Pulling);
    QVERIFY(!header->logo->image().isNull());
    // Taken while the finger is still down, since letting go would move the header on from Pulling
    // to Refreshing.
    const QString path = TestSupport::screenshot(f.window.window(), QStringLiteral("MJDIYHeader_pulling"));
    QVERIFY(QFile::exists(path));
    f.table->endDragging();
    header->endRefreshing();
}

// The hint to let go appears only beyond 65 points: at -65 the control stays Normal, at -66 it
// turns to Pulling. A release is judged differently, see egoHelperTopReleaseAtSixtyFive.
void tst_PullToRefresh::egoDragThresholdIsStrict()
{
    Fixture f(3);
    // As high as the list and placed just above the content: from -667 down to 0, so its lower
    // edge meets the first row.
    auto *control = new EGORefreshTableHeaderView(QRectF(0, -667, 375, 667), 0);
    control->setStringsForNormal(QStringLiteral("下拉刷新"), QStringLiteral("释放加载"),
                                 QStringLiteral("正在加载..."), QStringLiteral("最近刷新:"));
    f.table->addSubview(control);
    f.pullTo(-65);
    // Each new offset is passed to the control by a direct call, which makes it weigh that offset
    // again.
    control->egoRefreshScrollViewDidScroll(f.table);
    QCOMPARE(control->state(), int(EGORefreshTableHeaderView::Normal));
    QCOMPARE(control->statusText(), QStringLiteral("下拉刷新"));
    f.table->setContentOffset(QPointF(0, -66));
    control->egoRefreshScrollViewDidScroll(f.table);
    QCOMPARE(control->state(), int(EGORefreshTableHeaderView::Pulling));
    QCOMPARE(control->statusText(), QStringLiteral("释放加载"));
    QCOMPARE(control->arrowRotation(), 180.0);
    // Moving back under the limit within the same drag takes the hint back and turns the arrow to
    // 0 again.
    f.table->setContentOffset(QPointF(0, -30));
    control->egoRefreshScrollViewDidScroll(f.table);
    QCOMPARE(control->state(), int(EGORefreshTableHeaderView::Normal));
    QCOMPARE(control->arrowRotation(), 0.0);
    f.table->endDragging();
}

// A release at exactly 65 points refreshes, although the drag hint needs more than 65.
void tst_PullToRefresh::egoHelperTopReleaseAtSixtyFive()
{
    Fixture f(3);
    // Type 2 has both a top and a bottom control; type 1 has no top one.
    auto *helper = new EGOHelper(f.table, 2);
    int refreshes = 0;
    helper->setRefreshData([&] { ++refreshes; });
    QVERIFY(helper->EGORefreshView);
    QCOMPARE(helper->EGORefreshView->frame(), QRectF(0, -667, 375, 667));
    f.pullTo(-65);
    helper->scrollViewDidEndDragging(f.table, false);
    QCOMPARE(refreshes, 1);
    QVERIFY(helper->reloading);
    QCOMPARE(helper->EGORefreshView->state(), int(EGORefreshTableHeaderView::Loading));
    QCOMPARE(helper->EGORefreshView->statusText(), QStringLiteral("正在加载..."));
    QVERIFY(helper->EGORefreshView->isArrowHidden());
    // The inset keeps 60 points open above the rows while loading, and the finish must take it
    // away again.
    QCOMPARE(f.table->contentInset().top, 60.0);
    // A second trigger while loading only schedules another finish.
    helper->egoRefreshTableHeaderDidTriggerRefresh(helper->EGORefreshView);
    QCOMPARE(refreshes, 1);
    // The cycle ends one second later, whatever the page's request does.
    Kit::Clock::advance(999);
    QVERIFY(helper->reloading);
    Kit::Clock::advance(1);
    QVERIFY(!helper->reloading);
    QCOMPARE(helper->EGORefreshView->state(), int(EGORefreshTableHeaderView::Normal));
    QCOMPARE(f.table->contentInset(), Kit::EdgeInsets());
    // EGOHelper answers no date: the line stays empty and nothing is stored.
    QCOMPARE(helper->EGORefreshView->lastUpdatedText(), QString());
    QVERIFY(!Kit::UserDefaults::standardUserDefaults()
                 .objectForKey(QStringLiteral("EGORefreshTableView_LastRefresh"))
                 .isValid());
}

// The bottom limit is strict on release too: 65 points load nothing, 66 load once.
void tst_PullToRefresh::egoHelperBottomNeedsMoreThanLimit()
{
    Fixture f(3); // 132 points of rows in a 667-point list
    auto *helper = new EGOHelper(f.table, 1);
    int loads = 0;
    helper->setReLoadData([&] { ++loads; });
    // The control sits below the content, but not higher than the list's own lower edge. The
    // content ends at 132 here, so the list height of 667 counts.
    QCOMPARE(helper->EGOLoadView->frame().top(), 667.0);
    f.pullTo(65);
    helper->scrollViewDidEndDragging(f.table, false);
    QCOMPARE(loads, 0);
    // Ends the first pull, so that the next pullTo starts a drag of its own.
    f.table->endDragging();
    f.pullTo(66);
    helper->scrollViewDidScroll(f.table);
    QCOMPARE(helper->EGOLoadView->state(), int(EGORefreshTableHeaderView::Pulling));
    helper->scrollViewDidEndDragging(f.table, false);
    QCOMPARE(loads, 1);
    QCOMPARE(helper->EGOLoadView->state(), int(EGORefreshTableHeaderView::Loading));
    f.table->endDragging();
    // While loading, a short list is held at offset 60.
    helper->scrollViewDidScroll(f.table);
    QCOMPARE(f.table->contentOffset().y(), 60.0);
    // The content is shorter than the list: the finish runs at the end of this event, scrolls
    // back, and the control returns to normal one second later.
    QVERIFY(TestSupport::waitFor([&] { return !helper->reloading; }));
    // The helper is already free again while the control still shows Loading; that last step hangs
    // on the clock and not on the event loop.
    QCOMPARE(helper->EGOLoadView->state(), int(EGORefreshTableHeaderView::Loading));
    Kit::Clock::advance(1000);
    QCOMPARE(helper->EGOLoadView->state(), int(EGORefreshTableHeaderView::Normal));
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == 0; }));
}

// With no network the refresh block isn't called, yet the cycle must still end after one second,
// or the list would stay stuck in loading.
void tst_PullToRefresh::egoHelperWithoutNetworkStillFinishes()
{
    Fixture f(3);
    // Set before the release, as that is where the helper decides whether to call the block.
    Kit::Device::setNetworkKindOverride(Kit::Device::None);
    auto *helper = new EGOHelper(f.table, 0);
    int refreshes = 0;
    helper->setRefreshData([&] { ++refreshes; });
    f.pullTo(-80);
    helper->scrollViewDidEndDragging(f.table, false);
    QCOMPARE(refreshes, 0);
    Kit::Clock::advance(1000);
    QVERIFY(!helper->reloading);
    QCOMPARE(helper->EGORefreshView->state(), int(EGORefreshTableHeaderView::Normal));
}

// Without a top control even a pull of 100 points, well beyond the limit, starts nothing.
void tst_PullToRefresh::egoHelperTypeOneHasNoTop()
{
    Fixture f(3);
    auto *helper = new EGOHelper(f.table, 1);
    int refreshes = 0;
    helper->setRefreshData([&] { ++refreshes; });
    QVERIFY(!helper->EGORefreshView);
    f.pullTo(-100);
    helper->scrollViewDidEndDragging(f.table, false);
    QCOMPARE(refreshes, 0);
    QVERIFY(!helper->reloading);
}

void tst_PullToRefresh::egoHelperFinishAtZeroLeavesBoth()
{
    Fixture f(3);
    auto *helper = new EGOHelper(f.table, 2);
    helper->setRefreshData([] {});
    f.pullTo(-70);
    helper->scrollViewDidEndDragging(f.table, false);
    f.table->endDragging();
    // Brings the list back to the top while loading is still under way, so the finish meets an
    // offset of 0.
    f.table->setContentOffset(QPointF(0, 0));
    Kit::Clock::advance(1000);
    QVERIFY(!helper->reloading);
    // At offset exactly 0 neither control is finished.
    QCOMPARE(helper->EGORefreshView->state(), int(EGORefreshTableHeaderView::Loading));
    // The bottom control was never triggered, so it is Normal from the start; the top one keeps
    // Loading although the helper is free again.
    QCOMPARE(helper->EGOLoadView->state(), int(EGORefreshTableHeaderView::Normal));
}

// The test class is declared in this source file, so the moc output has to be included after it.
MALL_TEST_MAIN(tst_PullToRefresh)
#include "tst_PullToRefresh.moc"
