/*
 * Drives Kit::TableView inside a real window, with TableRows acting as both data source and
 * delegate. A typical test builds the rows, connects them to a table, calls reloadData(), then
 * scrolls, touches or edits and compares the cells, the geometry and the recorded events. Rows are
 * 44 high unless a test changes that, and most expected offsets follow from this number. The table
 * keeps no texts of its own, so a test that changes the rows does so in TableRows first and then
 * tells the table.
 */
#include "Kit/TableView.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QtTest>

using namespace Kit;

namespace {

// A list of sections of rows, each row remembering its text; it records what the table asks
// and tells.
class TableRows : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    QList<QStringList> sections;
    double rowHeight = 44;
    // When set, this decides each row's height and rowHeight is ignored.
    std::function<double(const IndexPath &)> heightFor;
    double headerHeight = TableView::automaticDimension;
    double footerHeight = TableView::automaticDimension;
    bool withHeaderViews = false;
    bool editable = true;
    QString deleteTitle;
    QStringList events;
    // Counts how often the table asks for a cell. Tests set it to zero just before a change to see
    // how many rows that change really asked for.
    int cellRequests = 0;

    // Texts are "section-row" from the time of creation, so after an insert or delete they still
    // tell which original row a cell shows. The caller deletes the result.
    static TableRows *make(int rowCount, int sectionCount = 1)
    {
        auto *rows = new TableRows;
        for (int s = 0; s < sectionCount; ++s) {
            QStringList list;
            for (int r = 0; r < rowCount; ++r)
                list << QStringLiteral("%1-%2").arg(s).arg(r);
            rows->sections << list;
        }
        return rows;
    }

    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int section) override
    {
        return int(sections[section].size());
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        ++cellRequests;
        // Odd and even rows use two kinds of cell.
        const QString id = ip.row % 2 ? QStringLiteral("odd") : QStringLiteral("even");
        // Returns null when no spare cell of this kind is waiting. The new cell must get the same
        // identifier, or it could not be found again for reuse.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(id);
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Default, id);
        // Set on every request, because a reused cell still carries the text of the row it showed
        // before.
        cell->setProperty("text", sections[ip.section][ip.row]);
        return cell;
    }
    double heightForRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        return heightFor ? heightFor(ip) : rowHeight;
    }
    double heightForHeaderInSection(TableView *, int) override { return headerHeight; }
    double heightForFooterInSection(TableView *, int) override { return footerHeight; }
    QWidget *viewForHeaderInSection(TableView *, int section) override
    {
        if (!withHeaderViews)
            return nullptr;
        // A new view for every request; the table takes it over and drops the old one on reload,
        // as headerViewsAreReplacedNotLeaked() checks. The tag tells which section it was made
        // for, such as 1001 for section 1.
        auto *v = new View(QRectF());
        v->setBackgroundColor(QColor(255, 61, 0));
        v->setTag(1000 + section);
        return v;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        events << QStringLiteral("select %1-%2").arg(ip.section).arg(ip.row);
    }
    void didDeselectRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        events << QStringLiteral("deselect %1-%2").arg(ip.section).arg(ip.row);
    }
    bool canEditRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        return editable && ip.row != 0; // the first row of each section stays
    }
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *t,
                                                              const IndexPath &ip) override
    {
        // An empty title falls back to the delegate's built-in one, so a test only sets
        // deleteTitle when it checks the button's text.
        return deleteTitle.isEmpty()
            ? TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(t, ip)
            : deleteTitle;
    }
    void commitEditingStyle(TableView *table, TableViewCellEditingStyle style,
                            const IndexPath &ip) override
    {
        events << QStringLiteral("commit %1 %2-%3").arg(int(style)).arg(ip.section).arg(ip.row);
        if (style == TableViewCellEditingStyle::Delete) {
            // The row leaves the list before the table is told, so that a row count the table asks
            // for during the deletion already matches it.
            sections[ip.section].removeAt(ip.row);
            table->deleteRowsAtIndexPaths({ ip });
        }
    }
};

// A missing cell gives an empty text, so the comparison fails with a readable message instead of a
// crash on a null pointer.
QString textOf(TableViewCell *cell) { return cell ? cell->property("text").toString() : QString(); }

} // namespace

class tst_TableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyVisibleRowsHaveCells();
    void cellsAreReusedByIdentifier();
    void layoutOfSectionsAndHeights_data();
    void layoutOfSectionsAndHeights();
    void plainHeadersFloatGroupedHeadersScroll();
    void headerViewsAreReplacedNotLeaked();
    void tapSelectsAndDeselects();
    void multipleSelectionToggles();
    void dragDoesNotSelect();
    void selectionInCodeDoesNotCallDelegate();
    void swipeLeftOffersDeleteAndCommits();
    void swipeOnRowThatCannotEditScrollsNothing();
    void touchElsewhereHidesDeleteButton();
    void insertAndDeleteKeepVisibleCellsAndSelection();
    void reloadRowsAsksOnlyForThoseRows();
    void editingShowsSelectionMarks();
};

void tst_TableView::onlyVisibleRowsHaveCells()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10000);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // 667 / 44 is 15.2, so 16 rows fill the view, and one more fits when rows are cut at both the
    // top and the bottom: 17.
    const int visibleRows = int(std::ceil(667 / 44.0)) + 1;
    QCOMPARE(table->contentSize().height(), 10000 * 44.0);
    QVERIFY(table->numberOfCellObjects() <= visibleRows);
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 0 })), QStringLiteral("0-0"));

    // Middle, in one jump and then finger by finger.
    table->setContentOffset(QPointF(0, 5000 * 44));
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 5000 })), QStringLiteral("0-5000"));
    // A row that has scrolled out of view has no cell; asking the table for it gives null and
    // creates nothing.
    QCOMPARE(table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
    QVERIFY2(table->numberOfCellObjects() <= visibleRows + 2,
             qPrintable(QString::number(table->numberOfCellObjects())));
    // 300 steps of 7 points move the list 2100 points, about 48 rows, so many rows come and go
    // while the number of cell objects must stay at the same limit.
    table->beginDragging();
    for (int i = 0; i < 300; ++i)
        table->dragBy(QPointF(0, -7));
    table->endDragging();
    QVERIFY(table->numberOfCellObjects() <= visibleRows + 2);

    // End: the last row is there, and its cell shows it.
    table->setContentOffset(table->maximumContentOffset());
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 9999 })), QStringLiteral("0-9999"));
    QVERIFY(table->numberOfCellObjects() <= visibleRows + 2);
    // Converted to QRectF on purpose: QRect::bottom() is top + height - 1 and would give 666 here.
    // The content ends at 440000 and the offset is 439333, which leaves 667, so geometry() is
    // relative to the view and not to the content.
    const QRectF last = table->cellForRowAtIndexPath({ 0, 9999 })->geometry();
    QCOMPARE(last.bottom(), 667.0); // flush with the bottom of the view
    for (TableViewCell *cell : table->visibleCells())
        QVERIFY(cell->isVisible());
    delete rows;
}

void tst_TableView::cellsAreReusedByIdentifier()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(200);
    auto *table = new TableView(QRectF(0, 0, 375, 400));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // Collects each distinct cell object met on the way. Reuse shows in this set hardly growing
    // while the rows change.
    QSet<TableViewCell *> seen;
    for (TableViewCell *c : table->visibleCells())
        seen.insert(c);
    const int created = int(seen.size());
    // Steps of 30 are smaller than a row, so at most one row leaves at the top between two stops
    // and its cell can serve one coming in below.
    for (int y = 0; y < 4000; y += 30) {
        table->setContentOffset(QPointF(0, y));
        for (const IndexPath &ip : table->indexPathsForVisibleRows()) {
            TableViewCell *cell = table->cellForRowAtIndexPath(ip);
            QCOMPARE(cell->reuseIdentifier(), ip.row % 2 ? QStringLiteral("odd")
                                                        : QStringLiteral("even"));
            // The text proves that a reused cell was filled again for its new row, not just moved
            // there.
            QCOMPARE(textOf(cell), rows->sections[0][ip.row]);
            seen.insert(cell);
        }
    }
    // Scrolling through 90 rows made at most a couple of cells beyond the first screen.
    QVERIFY2(seen.size() <= created + 2, qPrintable(QString::number(seen.size())));
    delete rows;
}

void tst_TableView::layoutOfSectionsAndHeights_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("header");
    QTest::addColumn<double>("footer");
    QTest::addColumn<double>("tableHeader");
    // rows: 3 per section, 2 sections, row r of section s is 40 + 10 * r high.
    QTest::addColumn<QList<double>>("rowTops"); // 0-0, 0-2, 1-0, 1-2
    QTest::addColumn<double>("contentHeight");
    // The rows of a section are 40, 50 and 60 high, 150 together. Row 2 therefore starts at 90,
    // and section 1 at 150.
    QTest::newRow("plain, no headers") << int(TableViewStyle::Plain) << -1.0 << -1.0 << 0.0
                                       << QList<double> { 0, 90, 150, 240 } << 300.0;
    // Section 0 takes 30 + 150 + 5 = 185, so the first row of section 1 starts at 185 + 30 = 215.
    // The end is 305 + 60 + 5 = 370.
    QTest::newRow("plain, headers 30, footers 5")
        << int(TableViewStyle::Plain) << 30.0 << 5.0 << 0.0
        << QList<double> { 30, 120, 215, 305 } << 370.0;
    // A height of -1 means the default, which in a grouped table is a gap of 10 above and 10 below
    // each section: section 0 ends at 10 + 150 + 10 = 170, and the next row starts at 180.
    QTest::newRow("grouped default gaps") << int(TableViewStyle::Grouped) << -1.0 << -1.0 << 0.0
                                          << QList<double> { 10, 100, 180, 270 } << 340.0;
    // Zero and 0.1 are real heights and do not bring the default gap back. Fractions are kept: 100
    // + 0.1 + 150 + 0 + 0.1 = 250.2 for the first row of section 1.
    QTest::newRow("table header 100, header 0.1")
        << int(TableViewStyle::Grouped) << 0.1 << 0.0 << 100.0
        << QList<double> { 100.1, 190.1, 250.2, 340.2 } << 400.2;
}

void tst_TableView::layoutOfSectionsAndHeights()
{
    QFETCH(int, style);
    QFETCH(double, header);
    QFETCH(double, footer);
    QFETCH(double, tableHeader);
    QFETCH(QList<double>, rowTops);
    QFETCH(double, contentHeight);
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(3, 2);
    // Differing heights make sure that positions are added up row by row; with equal rows a plain
    // multiplication would pass too.
    rows->heightFor = [](const IndexPath &ip) { return 40.0 + 10 * ip.row; };
    rows->headerHeight = header;
    rows->footerHeight = footer;
    auto *table = new TableView(QRectF(0, 0, 375, 667), TableViewStyle(style));
    w.root()->addSubview(table);
    if (tableHeader > 0)
        table->setTableHeaderView(new View(QRectF(0, 0, 375, tableHeader)));
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    const QList<IndexPath> paths { { 0, 0 }, { 0, 2 }, { 1, 0 }, { 1, 2 } };
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(table->rectForRowAtIndexPath(paths[i]).top(), rowTops[i]);
    QCOMPARE(table->rectForRowAtIndexPath({ 0, 2 }).height(), 60.0);
    QCOMPARE(table->contentSize().height(), contentHeight);
    // The cells stand where their rows are.
    QCOMPARE(table->cellForRowAtIndexPath({ 1, 2 })->frame(),
             table->rectForRowAtIndexPath({ 1, 2 }));
    // One point below the row's top edge is clearly inside it, so the test does not depend on
    // which row owns the edge itself.
    QCOMPARE(table->indexPathForRowAtPoint(QPointF(10, rowTops[3] + 1)), (IndexPath { 1, 2 }));
    delete rows;
}

void tst_TableView::plainHeadersFloatGroupedHeadersScroll()
{
    for (auto style : { TableViewStyle::Plain, TableViewStyle::Grouped }) {
        TestSupport::RootWindow w;
        auto *rows = TableRows::make(20, 3);
        rows->headerHeight = 30;
        rows->withHeaderViews = true;
        auto *table = new TableView(QRectF(0, 0, 375, 400), style);
        w.root()->addSubview(table);
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->reloadData();
        // Halfway into section 1 (starts at 30 + 880 = 910).
        table->setContentOffset(QPointF(0, 910 + 300));
        // By its place in the content this header would be about 300 points above the top of the
        // view. Only a floating header can still be seen here.
        QWidget *header1 = table->headerViewForSection(1);
        if (style == TableViewStyle::Plain) {
            QVERIFY(header1);
            QCOMPARE(qobject_cast<View *>(header1)->tag(), 1001);
            QVERIFY(header1->isVisible());
            QCOMPARE(header1->y(), 0); // at the top of the view
        } else {
            QVERIFY(!header1 || !header1->isVisible()); // scrolled away with its section
        }
        // Back at the start the first section's header is in its place.
        table->setContentOffset(QPointF(0, 0));
        // Checks that floating is undone: after scrolling back, the header of section 0 stands at
        // the top with its full height of 30.
        QCOMPARE(table->headerViewForSection(0)->geometry(), QRect(0, 0, 375, 30));
        delete rows;
    }
}

void tst_TableView::headerViewsAreReplacedNotLeaked()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(5, 2);
    rows->headerHeight = 30;
    rows->withHeaderViews = true;
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // A QPointer turns null when its object is destroyed, which lets the test see that the old
    // header is really gone and not just hidden.
    QPointer<QWidget> first = table->headerViewForSection(0);
    QVERIFY(first);
    for (int i = 0; i < 5; ++i)
        table->reloadData();
    // Views dropped with deleteLater() live until this event is delivered; without this line the
    // old headers would still be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first); // replaced by the new view and let go
    // Cells are views and direct children of the table as well, so they are subtracted; what
    // remains are the headers. Five reloads that kept their old headers would leave far more than
    // two.
    QCOMPARE(table->findChildren<View *>(QString(), Qt::FindDirectChildrenOnly).size()
                 - table->numberOfCellObjects(),
             2); // one header per section
    delete rows;
}

void tst_TableView::tapSelectsAndDeselects()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 2 }));
    QCOMPARE(rows->events, QStringList { "select 0-2" });
    QVERIFY(table->cellForRowAtIndexPath({ 0, 2 })->isSelected());
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 3 }));
    // Order matters: with single selection, the old row is reported as deselected before the new
    // one is reported as selected.
    QCOMPARE(rows->events, (QStringList { "select 0-2", "deselect 0-2", "select 0-3" }));
    QCOMPARE(table->indexPathForSelectedRow(), (IndexPath { 0, 3 }));
    QVERIFY(!table->cellForRowAtIndexPath({ 0, 2 })->isSelected());

    rows->events.clear();
    // With selection off, a tap reports nothing at all, not even for the row that was selected
    // before.
    table->setAllowsSelection(false);
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 4 }));
    QVERIFY(rows->events.isEmpty());
    delete rows;
}

void tst_TableView::multipleSelectionToggles()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->setAllowsMultipleSelection(true);
    table->reloadData();
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 1 }));
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 5 }));
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 1 }));
    // The second tap on row 1 takes only that row out of the selection; row 5 stays selected and
    // no event is sent for it.
    QCOMPARE(rows->events, (QStringList { "select 0-1", "select 0-5", "deselect 0-1" }));
    QCOMPARE(table->indexPathsForSelectedRows(), (QList<IndexPath> { { 0, 5 } }));
    delete rows;
}

void tst_TableView::dragDoesNotSelect()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(100);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    TableViewCell *cell = table->cellForRowAtIndexPath({ 0, 8 });
    const QPoint start = cell->rect().center();
    TestSupport::Finger finger(cell, start);
    // This first move is enough to turn the press into a drag. From then on the touch belongs to
    // the table and can no longer select the cell.
    finger.moveTo(start - QPoint(0, 10));
    finger.moveTo(start - QPoint(0, 110));
    finger.release(80); // the finger rests before lifting: no flick
    QVERIFY(rows->events.isEmpty());
    QVERIFY(!cell->isHighlighted());
    // The finger went 110 points up, but the list moved only 100.
    QCOMPARE(table->contentOffset().y(), 100.0); // the first 10 points only started the drag
    delete rows;
}

void tst_TableView::selectionInCodeDoesNotCallDelegate()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(100);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // Row 50 can reach the top: 50 x 44 = 2200, below the largest offset of 4400 - 667 = 3733.
    // Without animation the offset can be read at once.
    table->selectRowAtIndexPath({ 0, 50 }, false, TableViewScrollPosition::Top);
    QCOMPARE(table->contentOffset().y(), 50 * 44.0);
    QVERIFY(table->cellForRowAtIndexPath({ 0, 50 })->isSelected());
    // Although animated, the cell must count as deselected right after the call.
    table->deselectRowAtIndexPath({ 0, 50 }, true);
    QVERIFY(!table->cellForRowAtIndexPath({ 0, 50 })->isSelected());
    QVERIFY(rows->events.isEmpty());
    delete rows;
}

void tst_TableView::swipeLeftOffersDeleteAndCommits()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10);
    rows->deleteTitle = QStringLiteral("删除商品");
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    TableViewCell *cell = table->cellForRowAtIndexPath({ 0, 3 });
    // 150 points left and only 2 down: a slightly slanted swipe still has to count as horizontal.
    // Row 3 is used because row 0 cannot be edited.
    TestSupport::drag(cell, QPoint(300, 22), QPoint(150, 24));
    QPushButton *button = cell->deleteConfirmationButton();
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("删除商品"));
    QCOMPARE(table->contentOffset().y(), 0.0); // the list did not scroll
    QVERIFY(rows->events.isEmpty());           // nor was the row selected

    TestSupport::click(button);
    // The 1 is the number of the Delete style. The delegate has removed the row from its list by
    // now and told the table about it.
    QCOMPARE(rows->events, QStringList { "commit 1 0-3" });
    QCOMPARE(table->numberOfRowsInSection(0), 9);
    // The rows below move up, so place 3 now shows what used to be row 4.
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 3 })), QStringLiteral("0-4"));
    QVERIFY(!table->indexPathForDeleteConfirmation().isValid());

    // The same in code.
    table->showDeleteConfirmationForRowAtIndexPath({ 0, 1 });
    // The button is there right after the call, and a tap on it takes the same path through
    // commitEditingStyle() as after a swipe.
    QVERIFY(table->cellForRowAtIndexPath({ 0, 1 })->deleteConfirmationButton());
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 1 })->deleteConfirmationButton());
    // Row 1 is gone from the delegate's list itself, not only from what the table shows.
    QCOMPARE(rows->sections[0].first(2), (QStringList { "0-0", "0-2" }));
    delete rows;
}

void tst_TableView::swipeOnRowThatCannotEditScrollsNothing()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    TableViewCell *cell = table->cellForRowAtIndexPath({ 0, 0 }); // not editable
    TestSupport::drag(cell, QPoint(300, 22), QPoint(150, 22));
    QVERIFY(!cell->deleteConfirmationButton());
    // The swipe must not end as a tap on the row either, so no selection is reported.
    QVERIFY(rows->events.isEmpty());
    delete rows;
}

void tst_TableView::touchElsewhereHidesDeleteButton()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(10);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    table->showDeleteConfirmationForRowAtIndexPath({ 0, 2 });
    // While a delete button is showing, a tap on another row is used up by hiding it. It takes the
    // second tap below to select.
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 5 }));
    QVERIFY(!table->indexPathForDeleteConfirmation().isValid());
    QVERIFY(!table->cellForRowAtIndexPath({ 0, 2 })->deleteConfirmationButton());
    QVERIFY(rows->events.isEmpty()); // that touch only hid the button
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 5 }));
    QCOMPARE(rows->events, QStringList { "select 0-5" });
    delete rows;
}

void tst_TableView::insertAndDeleteKeepVisibleCellsAndSelection()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(30);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    table->selectRowAtIndexPath({ 0, 6 }, false);
    TableViewCell *cell6 = table->cellForRowAtIndexPath({ 0, 6 });
    // Forgets the requests of the first load, so that the count below belongs to the insertion
    // alone.
    rows->cellRequests = 0;
    // The list changes first and the table is told second, the same order as in
    // commitEditingStyle().
    rows->sections[0].insert(2, QStringLiteral("new"));
    table->insertRowsAtIndexPaths({ { 0, 2 } });
    QCOMPARE(table->cellForRowAtIndexPath({ 0, 7 }), cell6); // moved down, not rebuilt
    // The selection belongs to the row and not to its number: with a row added at place 2,
    // selected row 6 becomes row 7.
    QCOMPARE(table->indexPathForSelectedRow(), (IndexPath { 0, 7 }));
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 2 })), QStringLiteral("new"));
    QCOMPARE(rows->cellRequests, 1); // only the new row: the others moved down
    rows->sections[0].removeAt(0);
    table->deleteRowsAtIndexPaths({ { 0, 0 } });
    // Taking away the first row moves the selection back from 7 to 6. Because the inserted row is
    // still there, place 6 shows the original "0-6" again.
    QCOMPARE(table->indexPathForSelectedRow(), (IndexPath { 0, 6 }));
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 6 })), QStringLiteral("0-6"));
    QVERIFY(table->cellForRowAtIndexPath({ 0, 6 })->isSelected());
    // The remaining rows close the gap right away; the new first row stands at the top without
    // waiting for an animation.
    QCOMPARE(table->cellForRowAtIndexPath({ 0, 0 })->frame().top(), 0.0);
    delete rows;
}

void tst_TableView::reloadRowsAsksOnlyForThoseRows()
{
    TestSupport::RootWindow w;
    auto *rows = TableRows::make(30);
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // From here on only requests caused by the reload of a single row are counted, while about 16
    // rows are on screen.
    rows->cellRequests = 0;
    rows->sections[0][4] = QStringLiteral("changed");
    table->reloadRowsAtIndexPaths({ { 0, 4 } });
    QCOMPARE(rows->cellRequests, 1);
    QCOMPARE(textOf(table->cellForRowAtIndexPath({ 0, 4 })), QStringLiteral("changed"));
    delete rows;
}

void tst_TableView::editingShowsSelectionMarks()
{
    TestSupport::RootWindow w;
    // Overrides just the editing style, because the selection marks need InsertDelete together
    // with multiple selection during editing. Everything else, the recorded events included, comes
    // from TableRows.
    struct MarkRows : TableRows
    {
        TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView *,
                                                                const IndexPath &) override
        {
            return TableViewCellEditingStyle::InsertDelete;
        }
    } rows;
    rows.sections << QStringList { "a", "b", "c" };
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->reloadData();
    table->setEditing(true, true);
    TableViewCell *b = table->cellForRowAtIndexPath({ 0, 1 });
    QVERIFY(b->isEditing());
    QVERIFY(b->contentView()->frame().left() > 0); // moved right for the mark
    // allowsMultipleSelection is not set, yet taps toggle as in multipleSelectionToggles(): during
    // editing the separate setting from above decides.
    TestSupport::click(b);
    TestSupport::click(table->cellForRowAtIndexPath({ 0, 2 }));
    TestSupport::click(b);
    QCOMPARE(rows.events, (QStringList { "select 0-1", "select 0-2", "deselect 0-1" }));
    table->setEditing(false, true);
    // Leaving editing mode throws the selection away; row 2 was still selected until then.
    QVERIFY(table->indexPathsForSelectedRows().isEmpty());
    // The content is back at the left edge at once, even though the change was asked for with
    // animation.
    QCOMPARE(b->contentView()->frame().left(), 0.0);
}

MALL_TEST_MAIN(tst_TableView)
#include "tst_TableView.moc"
