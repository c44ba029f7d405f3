/*
 * Checks the pull-down header and the load-more footer of TableView with a real table in a window.
 * Fixture builds the table over RefreshRows, and a test attaches a header or footer whose block
 * counts its calls. Input then comes as direct drag calls, a simulated finger, a wheel event or
 * set offsets. State, inset and call count are compared right after the action, while spring-back
 * and other delayed effects are awaited with waitFor. Pulling down makes the content offset
 * negative, and the header opens fully at minus its height.
 */
#include "Kit/RefreshFooter.h"
#include "TestMain.h"
#include "Kit/RefreshHeader.h"
#include "Kit/RefreshNormalFooter.h"
#include "Kit/RefreshNormalHeader.h"
#include "Kit/TableView.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using namespace Kit;

namespace {

// Serves a table as data source and delegate at once. The texts in sections are open to the tests,
// which append to or clear them and then call reloadData() to make the table see the change.
class RefreshRows : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    QList<QStringList> sections;
    explicit RefreshRows(int rows, int sectionCount = 1)
    {
        for (int s = 0; s < sectionCount; ++s) {
            QStringList list;
            for (int r = 0; r < rows; ++r)
                list << QStringLiteral("商品 %1-%2").arg(s + 1).arg(r + 1);
            sections << list;
        }
    }
    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int s) override { return int(sections[s].size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        // The cast holds because the cells made here under the identifier "cell" are TextCell
        // objects. The result is null when there is no cell to reuse.
        auto *cell = static_cast<TextCell *>(table->dequeueReusableCellWithIdentifier("cell"));
        if (!cell)
            cell = new TextCell;
        cell->text = sections[ip.section][ip.row];
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        // Since text is a plain member, setting it on a reused cell does not repaint by itself.
        cell->update();
        return cell;
    }
    QString titleForHeaderInSection(TableView *, int s) override
    {
        // The title takes 22 points above a section's rows, which the tests count in the content
        // height.
        return QStringLiteral("第%1组").arg(s + 1);
    }

    // A row that draws its text (the label widget is not needed here).
    class TextCell : public TableViewCell
    {
    public:
        TextCell()
            : TableViewCell(TableViewCellStyle::Default, QStringLiteral("cell"))
        {
        }
        QString text;

    protected:
        void paintEvent(QPaintEvent *e) override
        {
            // The base paints first so that the text ends up on top of what it draws.
            TableViewCell::paintEvent(e);
            QPainter p(this);
            QFont f = font();
            f.setPixelSize(16);
            p.setFont(f);
            p.drawText(QRectF(15, 0, width() - 30, height()), Qt::AlignVCenter, text);
        }
    };
};

// A header that records the hooks, as the brand headers use them.
class RecordingHeader : public RefreshHeader
{
public:
    // The states in the order they were entered, without repeats, so a test can compare the whole
    // path of a refresh.
    QList<RefreshState> states;
    int prepared = 0;
    int laidOut = 0;
    // The parameter hides the method of the same name, hence this->state(). The base has to be
    // called for the state to change at all; recording alone would leave the header where it was.
    void setState(RefreshState state) override
    {
        if (state == this->state())
            return; // repeated states are ignored, as the brand header does
        RefreshHeader::setState(state);
        states << state;
    }

protected:
    void prepare() override
    {
        RefreshHeader::prepare();
        ++prepared;
        // Set after the base call so that 50 stands whatever height the base chose. It also
        // becomes the pull threshold, in place of 54.
        setHeight(50);
    }
    void placeSubviews() override { ++laidOut; }
};

// A window with one 375 by 667 table filled from rows. The source and delegate are set before
// reloadData(), so the first load already has cells and titles. A header or footer is left to the
// test.
struct Fixture
{
    TestSupport::RootWindow window;
    RefreshRows rows;
    TableView *table;
    explicit Fixture(int rowCount, int sections = 1)
        : rows(rowCount, sections)
    {
        table = new TableView(QRectF(0, 0, 375, 667));
        window.root()->addSubview(table);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
    }
};

} // namespace

class tst_RefreshControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pullPastThresholdAndRelease_data();
    void pullPastThresholdAndRelease();
    void pullWithMouseRefreshes();
    void hooksAndRepeatedStates();
    void beginRefreshingInCodeOpensHeader();
    void footerLoadsWhenScrolledToEnd();
    void footerOnShortListLoadsOnDragEnd();
    void footerNoMoreDataStopsLoading();
    void wheelPullRefreshes();
    void screenshotSectionsWithHeaderPulling();
};

void tst_RefreshControls::pullPastThresholdAndRelease_data()
{
    QTest::addColumn<double>("finger"); // how far the finger pulls down from the top
    QTest::addColumn<bool>("refreshes");
    // The content follows at half the finger's way; the header is 54 high.
    QTest::newRow("short of the header") << 100.0 << false;
    // 108 / 2 = 54 equals the height and still does not refresh: the pull must go beyond the
    // header, as 112 / 2 = 56 does.
    QTest::newRow("exactly its height") << 108.0 << false;
    QTest::newRow("past it") << 112.0 << true;
    QTest::newRow("far past it") << 400.0 << true;
}

void tst_RefreshControls::pullPastThresholdAndRelease()
{
    QFETCH(double, finger);
    QFETCH(bool, refreshes);
    Fixture f(30);
    int calls = 0;
    f.table->setRefreshHeader(RefreshHeader::headerWithRefreshingBlock([&] { ++calls; }));
    RefreshHeader *header = f.table->refreshHeader();
    // The header lies just above the content, at y = -54, so it is out of sight while the table
    // rests at offset 0.
    QCOMPARE(header->frame(), QRectF(0, -54, 375, 54));
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, finger));
    QCOMPARE(f.table->contentOffset().y(), -finger / 2);
    // The share of the header pulled open: 1 at exactly its height, and not capped, since a finger
    // way of 400 gives 200 / 54.
    QCOMPARE(header->pullingPercent(), finger / 2 / 54);
    QCOMPARE(header->state(), refreshes ? RefreshState::Pulling : RefreshState::Idle);
    // The frame is in content coordinates, the geometry in the table's own. For a finger way of
    // 112 the offset is -56, so the header's top is at -54 + 56 = 2.
    QCOMPARE(header->geometry().top(), -54 - int(std::floor(-finger / 2 + 0.5)));
    f.table->endDragging();
    // The block runs inside endDragging(), not after the spring-back, so it is counted without
    // waiting.
    QCOMPARE(calls, refreshes ? 1 : 0);
    if (!refreshes) {
        QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == 0; }));
        QCOMPARE(header->state(), RefreshState::Idle);
        return;
    }
    QCOMPARE(header->state(), RefreshState::Refreshing);
    // The extra top inset makes -54 a resting position; without it the content would spring back
    // to 0 and hide the header.
    QCOMPARE(f.table->contentInset().top, 54.0);
    // The content springs back to hold the header open, not to the top.
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == -54; }));
    QCOMPARE(header->geometry().top(), 0);
    header->endRefreshing();
    QCOMPARE(header->state(), RefreshState::Idle);
    // State and inset change at once on endRefreshing(), but the content needs time to slide back,
    // hence the wait that follows.
    QCOMPARE(f.table->contentInset().top, 0.0);
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == 0; }));
    QCOMPARE(calls, 1);
}

void tst_RefreshControls::pullWithMouseRefreshes()
{
    Fixture f(30);
    int calls = 0;
    f.table->setRefreshHeader(RefreshHeader::headerWithRefreshingBlock([&] { ++calls; }));
    TableViewCell *cell = f.table->cellForRowAtIndexPath({ 0, 2 });
    TestSupport::Finger finger(cell, QPoint(100, 20));
    // The first 10 points start the drag; the pull is measured from here.
    finger.moveTo(QPoint(100, 30));
    finger.moveTo(QPoint(100, 150), 6); // 120 past the start of the drag: 60 points of pull
    QCOMPARE(f.table->refreshHeader()->state(), RefreshState::Pulling);
    // Back up a little: below the threshold again.
    finger.moveTo(QPoint(100, 120), 2);
    // 120 - 30 = 90 points of finger give a pull of 45, under 54. The state follows the finger
    // both ways, so nothing is decided until the release.
    QCOMPARE(f.table->refreshHeader()->state(), RefreshState::Idle);
    finger.moveTo(QPoint(100, 160), 2);
    // Let go at 160: (160 - 30) / 2 = 65 is past the header again, so the refresh starts.
    finger.release(80);
    QCOMPARE(f.table->refreshHeader()->state(), RefreshState::Refreshing);
    QCOMPARE(calls, 1);
    QVERIFY(f.rows.sections.size() == 1);
}

void tst_RefreshControls::hooksAndRepeatedStates()
{
    Fixture f(30);
    auto *header = RefreshHeader::headerWithRefreshingBlock<RecordingHeader>([] {});
    QCOMPARE(header->prepared, 1);
    f.table->setRefreshHeader(header);
    QCOMPARE(header->prepared, 1); // attaching does not prepare again
    QCOMPARE(header->frame().height(), 50.0);
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, 120)); // 60 > 50
    // The pull grows to 65 but stays in Pulling, so this step must not add a second entry to
    // states.
    f.table->dragBy(QPointF(0, 10));
    f.table->endDragging();
    QCOMPARE(header->states, (QList<RefreshState> { RefreshState::Pulling,
                                                    RefreshState::Refreshing }));
    QVERIFY(header->laidOut >= 2); // laid out at each state change
    header->endRefreshing();
    // The second call finds the header idle already. The count of 3 below (Pulling, Refreshing,
    // Idle) shows that it adds no state.
    header->endRefreshing();
    QCOMPARE(header->states.last(), RefreshState::Idle);
    QCOMPARE(header->states.size(), 3);
}

void tst_RefreshControls::beginRefreshingInCodeOpensHeader()
{
    Fixture f(30);
    int calls = 0;
    f.table->setRefreshHeader(RefreshHeader::headerWithRefreshingBlock([&] { ++calls; }));
    f.table->refreshHeader()->beginRefreshing();
    // No drag is needed, and the block has already run when beginRefreshing() returns.
    QCOMPARE(calls, 1);
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == -54; }));
    f.table->refreshHeader()->endRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == 0; }));

    // A header not yet on screen refreshes once it shows.
    auto *hidden = new TableView(QRectF(0, 0, 375, 667));
    hidden->setDataSource(&f.rows);
    hidden->setRefreshHeader(RefreshHeader::headerWithRefreshingBlock([&] { ++calls; }));
    hidden->refreshHeader()->beginRefreshing();
    // WillRefresh keeps the request until the table is in a window. The block has not run yet, so
    // calls is still 1 from the first header.
    QCOMPARE(hidden->refreshHeader()->state(), RefreshState::WillRefresh);
    QCOMPARE(calls, 1);
    f.window.root()->addSubview(hidden);
    QVERIFY(TestSupport::waitFor([&] { return calls == 2; }));
    QCOMPARE(hidden->refreshHeader()->state(), RefreshState::Refreshing);
}

void tst_RefreshControls::footerLoadsWhenScrolledToEnd()
{
    Fixture f(30); // a 22-point section title and 1320 points of rows in a 667 view
    // 30 rows of 44 points make 1320, plus the title: 1342 in all.
    const double contentH = 22 + 1320;
    int calls = 0;
    f.table->setRefreshFooter(RefreshFooter::footerWithRefreshingBlock([&] { ++calls; }));
    RefreshFooter *footer = f.table->refreshFooter();
    QCOMPARE(f.table->contentSize().height(), contentH);
    QCOMPARE(footer->frame(), QRectF(0, contentH, 375, 44));
    // The inset lets the table scroll 44 points further, so the footer can come fully into view:
    // the largest offset is 1342 - 667 + 44 = 719.
    QCOMPARE(f.table->contentInset().bottom, 44.0);
    f.table->setContentOffset(QPointF(0, contentH - 667 - 1)); // the footer not yet in view
    QCOMPARE(calls, 0);
    // At offset 718 the view ends at 1385, one point short of the footer's lower edge at 1386.
    f.table->setContentOffset(QPointF(0, contentH - 667 + 43)); // not all of it
    QCOMPARE(calls, 0);
    f.table->setContentOffset(QPointF(0, contentH - 667 + 44)); // fully in view
    QCOMPARE(calls, 1);
    QCOMPARE(footer->state(), RefreshState::Refreshing);
    // Moves the footer partly out and back in. Coming into view again would load a second time if
    // the Refreshing state did not hold it off.
    f.table->setContentOffset(QPointF(0, contentH - 667 + 40));
    f.table->setContentOffset(QPointF(0, contentH - 667 + 44));
    QCOMPARE(calls, 1); // still loading: once

    // The page appends rows and ends; the footer moves below the new rows.
    f.rows.sections[0] << f.rows.sections[0];
    // Reload before ending: the footer then lies at 2662, far below the view's end at 1386, when
    // it turns idle. Ended first, it would be idle while still in full view.
    f.table->reloadData();
    footer->endRefreshing();
    QCOMPARE(footer->frame().top(), 22 + 2640.0);
    QCOMPARE(footer->state(), RefreshState::Idle);
    // Drags up through the new rows. 530 points of finger fall far short of the 1276 down to the
    // footer, so this scroll does not load.
    TestSupport::Finger finger(f.table->visibleCells().first(), QPoint(100, 40));
    finger.moveTo(QPoint(100, 30));
    finger.moveTo(QPoint(100, -500), 10);
    QCOMPARE(calls, 1);
    finger.release(80);
    f.table->setContentOffset(f.table->maximumContentOffset());
    QCOMPARE(calls, 2);
}

void tst_RefreshControls::footerOnShortListLoadsOnDragEnd()
{
    // One title and 3 rows are 22 + 132 = 154 points, so the footer is in view from the start.
    // Being visible therefore cannot be the trigger here; the end of an upward drag is.
    Fixture f(3);
    int calls = 0;
    f.table->setRefreshFooter(RefreshFooter::footerWithRefreshingBlock([&] { ++calls; }));
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, 40)); // a pull down does not load
    f.table->endDragging();
    QCOMPARE(calls, 0);
    // Let the table settle at 0, so that the next drag starts from rest.
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == 0; }));
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, -40));
    QCOMPARE(calls, 0);
    f.table->endDragging();
    QCOMPARE(calls, 1);
    // An empty list never loads more by itself.
    f.rows.sections.clear();
    f.table->reloadData();
    // Makes the footer idle again. Otherwise the unchanged count below could come from the load
    // still running and not from the empty list.
    f.table->refreshFooter()->endRefreshing();
    f.table->beginDragging();
    f.table->dragBy(QPointF(0, -40));
    f.table->endDragging();
    QCOMPARE(calls, 1);
}

void tst_RefreshControls::footerNoMoreDataStopsLoading()
{
    Fixture f(30);
    int calls = 0;
    auto *footer = RefreshFooter::footerWithRefreshingBlock<RefreshNormalFooter>([&] { ++calls; });
    f.table->setRefreshFooter(footer);
    QCOMPARE(footer->stateText(), QStringLiteral("点击或上拉加载更多"));
    f.table->setContentOffset(f.table->maximumContentOffset());
    QCOMPARE(calls, 1);
    QCOMPARE(footer->stateText(), QStringLiteral("正在加载更多的数据..."));
    // Unlike endRefreshing(), this leaves the footer in a state where neither scrolling to the end
    // nor a tap loads, until resetNoMoreData() is called.
    footer->endRefreshingWithNoMoreData();
    QCOMPARE(footer->stateText(), QStringLiteral("已经全部加载完毕"));
    // Scroll away first, so that the footer really comes into view anew.
    f.table->setContentOffset(QPointF(0, 0));
    f.table->setContentOffset(f.table->maximumContentOffset());
    TestSupport::click(footer);
    QCOMPARE(calls, 1);
    footer->resetNoMoreData();
    TestSupport::click(footer); // a tap on the idle footer loads as well
    QCOMPARE(calls, 2);
}

void tst_RefreshControls::wheelPullRefreshes()
{
    Fixture f(30);
    int calls = 0;
    f.table->setRefreshHeader(RefreshHeader::headerWithRefreshingBlock([&] { ++calls; }));
    // Two notches up at the top pull the content 60 points down.
    QWheelEvent e(QPointF(100, 100), QPointF(f.table->mapToGlobal(QPoint(100, 100))), QPoint(),
                  QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns, so the offset can be checked at once.
    QApplication::sendEvent(f.table, &e);
    QCOMPARE(f.table->contentOffset().y(), -60.0);
    QCOMPARE(f.table->refreshHeader()->state(), RefreshState::Pulling);
    // A wheel event without scroll phases has no release to end the pull, so the refresh starts by
    // itself a little later: the state is Pulling first (60 > 54) and the block is awaited.
    QVERIFY(TestSupport::waitFor([&] { return calls == 1; }));
    QCOMPARE(f.table->refreshHeader()->state(), RefreshState::Refreshing);
}

void tst_RefreshControls::screenshotSectionsWithHeaderPulling()
{
    // Three sections of 4 rows are 3 * (22 + 176) = 594 points, so the titles, the rows and the
    // footer lie close together in one picture.
    Fixture f(4, 3);
    auto *header = RefreshHeader::headerWithRefreshingBlock<RefreshNormalHeader>([] {});
    f.table->setRefreshHeader(header);
    f.table->setRefreshFooter(RefreshFooter::footerWithRefreshingBlock<RefreshNormalFooter>([] {}));
    f.table->beginDragging();
    // 140 / 2 = 70 is past the 54 of the header, so the text shown asks the user to let go.
    f.table->dragBy(QPointF(0, 140));
    QCOMPARE(header->state(), RefreshState::Pulling);
    QCOMPARE(header->stateText(), QStringLiteral("松开立即刷新"));
    const QString path = TestSupport::screenshot(f.window.window(), "tableview_sections_pulling");
    QVERIFY(QFile::exists(path));
    f.table->endDragging();
    QCOMPARE(header->stateText(), QStringLiteral("正在刷新数据中..."));
    // Wait for the spring-back, so that the second picture shows the header resting open and not
    // in motion.
    QVERIFY(TestSupport::waitFor([&] { return f.table->contentOffset().y() == -54; }));
    TestSupport::screenshot(f.window.window(), "tableview_sections_refreshing");
}

MALL_TEST_MAIN(tst_RefreshControls)
#include "tst_RefreshControls.moc"
