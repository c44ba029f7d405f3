/*
 * Checks moving rows by their handles in Kit::TableView's editing mode. ReorderTable puts a table
 * with a few 44-high rows into a window and switches editing on; a simulated finger then presses a
 * cell's handle, moves and lets go. MovableRows decides which rows have a handle and, on a drop,
 * changes its own list to match what the table reports. The tests then compare three things that
 * must agree: the reported events, the order in that list, and the order in which the cells stand
 * on screen.
 */
#include "Kit/TableView.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Kit;

namespace {

// Rows of text in sections; every row but the first of a section can move. It keeps its own
// order as the table tells it and records the moves and selections.
class MovableRows : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    QList<QStringList> sections;
    QStringList events;

    MovableRows(int rowCount, int sectionCount = 1)
    {
        for (int s = 0; s < sectionCount; ++s) {
            QStringList list;
            for (int r = 0; r < rowCount; ++r)
                list << QStringLiteral("%1-%2").arg(s).arg(r);
            sections << list;
        }
    }

    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int section) override
    {
        return int(sections[section].size());
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        const QString id = QStringLiteral("row");
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(id);
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Default, id);
        cell->setProperty("text", sections[ip.section][ip.row]);
        return cell;
    }
    bool canEditRowAtIndexPath(TableView *, const IndexPath &) override { return true; }
    // Asked by place and not by text: whichever row stands first has no handle, so handles have to
    // be updated after a drop.
    bool canMoveRowAtIndexPath(TableView *, const IndexPath &ip) override { return ip.row > 0; }
    void moveRowAtIndexPath(TableView *, const IndexPath &from, const IndexPath &to) override
    {
        events << QStringLiteral("move %1-%2 to %3-%4")
                      .arg(from.section).arg(from.row).arg(to.section).arg(to.row);
        // The row is taken out before the insertion, so to.row is a place in the list without it.
        // Moving 1 to 3 in five rows leaves 0, 2, 3, 4 and puts the row before the 4. A target of
        // 4 then means the very end.
        sections[to.section].insert(to.row, sections[from.section].takeAt(from.row));
    }
    // Gives the rows selection marks in editing mode, so the tests can tell a press on the body,
    // which selects, from one on the handle.
    TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        return TableViewCellEditingStyle::InsertDelete;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        events << QStringLiteral("select %1-%2").arg(ip.section).arg(ip.row);
    }
};

QString reorderRowText(TableViewCell *cell) { return cell ? cell->property("text").toString() : QString(); }

// The texts of a section's rows as the table shows them, top to bottom by where the cells stand.
QStringList shownTexts(TableView *table, int section)
{
    QList<TableViewCell *> cells;
    for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
        cells << table->cellForRowAtIndexPath({ section, row });
    // Sorted by position and not by row number, so a cell that is listed under the right row but
    // stands in the wrong place shows up as a wrong order.
    std::sort(cells.begin(), cells.end(), [](TableViewCell *a, TableViewCell *b) {
        return a && b && a->frame().top() < b->frame().top();
    });
    QStringList texts;
    for (TableViewCell *cell : cells)
        texts << reorderRowText(cell);
    return texts;
}

// The point in a row's cell where its handle is, or would be.
QPoint handlePoint(TableViewCell *cell)
{
    // 20 points from the right edge, which is x = 355 in a 375 wide cell. Handles are at least 36
    // wide, so this point lies inside one.
    return QPoint(cell->width() - 20, cell->height() / 2);
}

// The setup shared by the tests here: rows, table and window together, already loaded and in
// editing mode when the constructor returns.
struct ReorderTable
{
    TestSupport::RootWindow window;
    MovableRows rows;
    TableView *table = nullptr;

    explicit ReorderTable(int rowCount, int sectionCount = 1)
        : rows(rowCount, sectionCount)
    {
        table = new TableView(QRectF(0, 0, 375, 667));
        window.root()->addSubview(table);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->setAllowsMultipleSelectionDuringEditing(true);
        table->reloadData();
        table->setEditing(true);
    }
};

} // namespace

class tst_TableViewReorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlesOnlyOnMovableRowsInEditing();
    void dropMovesRow_data();
    void dropMovesRow();
    void liftedRowFollowsFingerAboveOthers();
    void bodyPressSelectsAndMovesNothing();
    void rowWithoutHandleCannotBeLifted();
    void rowStaysInItsSection();
    void leavingEditingDropsHandles();
};

void tst_TableViewReorder::handlesOnlyOnMovableRowsInEditing()
{
    ReorderTable f(5);
    QVERIFY(!f.table->cellForRowAtIndexPath({ 0, 0 })->reorderControl());
    for (int row = 1; row < 5; ++row) {
        TableViewCell *cell = f.table->cellForRowAtIndexPath({ 0, row });
        QWidget *handle = cell->reorderControl();
        QVERIFY(handle);
        QVERIFY(handle->isVisible());
        // At the right edge, the whole height of the row, over the content.
        QCOMPARE(handle->geometry().right(), cell->width() - 1);
        // Together with the check of the right edge, this makes the handle easy to hit anywhere
        // along the row's height.
        QCOMPARE(handle->height(), cell->height());
        QVERIFY(handle->width() >= 36 && handle->width() <= 48);
        // childAt() gives the topmost widget at a point, so this shows that the handle lies above
        // the content and receives the touch.
        QCOMPARE(cell->childAt(handlePoint(cell)), handle);
        QVERIFY(cell->contentView()->frame().right() <= handle->geometry().left() + 1);
    }
    TestSupport::screenshot(f.window.window(), QStringLiteral("table-reorder-handles"));
}

void tst_TableViewReorder::dropMovesRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("via"); // where the finger passes first, in points from the press
    QTest::addColumn<int>("dy");  // where it lifts
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("order");
    const QStringList start { "0-0", "0-1", "0-2", "0-3", "0-4" };
    // Row 3 starts at 132; 88 points up puts it at 44, the place of row 1.
    QTest::newRow("row 3 up to 1") << 3 << 0 << -88 << QStringList { "move 0-3 to 0-1" }
                                   << QStringList { "0-0", "0-3", "0-1", "0-2", "0-4" };
    // The cell would end up 60 points above the list, so the target is limited to the first place.
    // A row may be dropped there although the row at that place cannot be moved itself.
    QTest::newRow("row 4 above row 0, past the top")
        << 4 << 0 << -4 * 44 - 60 << QStringList { "move 0-4 to 0-0" }
        << QStringList { "0-4", "0-0", "0-1", "0-2", "0-3" };
    QTest::newRow("row 1 down to 3") << 1 << 0 << 88 << QStringList { "move 0-1 to 0-3" }
                                     << QStringList { "0-0", "0-2", "0-3", "0-1", "0-4" };
    // Far below the last row the target is limited to place 4, the end of the list.
    QTest::newRow("row 1 past the bottom") << 1 << 0 << 500 << QStringList { "move 0-1 to 0-4" }
                                           << QStringList { "0-0", "0-2", "0-3", "0-4", "0-1" };
    // 20 points is under half of a 44-high row, so the row falls back into its place and no move
    // is reported.
    QTest::newRow("less than half a row") << 2 << 0 << 20 << QStringList() << start;
    // 90 points takes the row about two places down before it returns. Only where it is dropped
    // counts, so passing over other rows reports nothing.
    QTest::newRow("away and back where it started") << 2 << 90 << 4 << QStringList() << start;
}

void tst_TableViewReorder::dropMovesRow()
{
    QFETCH(int, from);
    QFETCH(int, via);
    QFETCH(int, dy);
    QFETCH(QStringList, events);
    QFETCH(QStringList, order);
    ReorderTable f(5);
    TableViewCell *cell = f.table->cellForRowAtIndexPath({ 0, from });
    const QPoint press = handlePoint(cell);
    {
        TestSupport::Finger finger(cell, press);
        if (via)
            finger.moveTo(press + QPoint(0, via), 8);
        // The 3 points sideways stand for an unsteady finger and must not change the result.
        finger.moveTo(press + QPoint(3, dy), 8);
        finger.release(80);
    }
    QCOMPARE(f.rows.events, events);
    QCOMPARE(f.rows.sections[0], order);
    QCOMPARE(shownTexts(f.table, 0), order);
    // Shown in place, each cell where the table says its row is, without asking anew.
    for (int row = 0; row < 5; ++row) {
        TableViewCell *c = f.table->cellForRowAtIndexPath({ 0, row });
        QCOMPARE(reorderRowText(c), order[row]);
        QCOMPARE(c->frame(), f.table->rectForRowAtIndexPath({ 0, row }));
        // Handles go by the new places: when row 4 is dropped at the top it loses its handle, and
        // the row it pushed down gets one.
        QCOMPARE(bool(c->reorderControl()), row > 0);
    }
    // Dragging a handle moves the row only. The list must neither scroll along nor select
    // anything.
    QCOMPARE(f.table->contentOffset().y(), 0.0);
    QVERIFY(f.table->indexPathsForSelectedRows().isEmpty());
}

void tst_TableViewReorder::liftedRowFollowsFingerAboveOthers()
{
    ReorderTable f(5);
    TableViewCell *lifted = f.table->cellForRowAtIndexPath({ 0, 3 });
    TableViewCell *row1 = f.table->cellForRowAtIndexPath({ 0, 1 });
    TableViewCell *row2 = f.table->cellForRowAtIndexPath({ 0, 2 });
    const QPoint press = handlePoint(lifted);
    TestSupport::Finger finger(lifted, press);
    finger.moveTo(press + QPoint(0, -70), 7);
    // The row follows from the first point on; unlike scrolling, no distance is lost to starting
    // the drag.
    QCOMPARE(lifted->frame().top(), 3 * 44 - 70.0);
    // The rows it passed made room below it; it is drawn over the row it covers.
    QCOMPARE(row1->frame().top(), 88.0);
    // Rows 1 and 2 have each moved down by one height, from 44 and 88, which leaves the gap for
    // the drop at place 1.
    QCOMPARE(row2->frame().top(), 132.0);
    // This point is at 62 + 40 = 102 in the table. Row 1 now covers 88 to 132, so both cells lie
    // there and the one drawn on top is found.
    const QPoint overlap = lifted->mapTo(f.table, QPoint(100, 40));
    QWidget *top = f.table->childAt(overlap);
    // The topmost widget may be a part inside the lifted cell, so its children are accepted too.
    QVERIFY(top == lifted || lifted->isAncestorOf(top));
    QVERIFY(f.rows.events.isEmpty()); // nothing moves before the drop
    TestSupport::screenshot(f.window.window(), QStringLiteral("table-reorder-lifted"));
    finger.release(80);
    QCOMPARE(f.rows.events, QStringList { "move 0-3 to 0-1" });
}

void tst_TableViewReorder::bodyPressSelectsAndMovesNothing()
{
    ReorderTable f(5);
    TableViewCell *cell = f.table->cellForRowAtIndexPath({ 0, 3 });
    // x = 150 is far from the handle at the right edge, so this press reaches the body of the row.
    TestSupport::clickAt(cell, QPoint(150, 22));
    QCOMPARE(f.rows.events, QStringList { "select 0-3" });
    QCOMPARE(f.table->indexPathsForSelectedRows(), (QList<IndexPath> { IndexPath { 0, 3 } }));
    // A drag on the body is no reordering either.
    TestSupport::drag(cell, QPoint(150, 22), QPoint(150, 22 - 88));
    QCOMPARE(f.rows.events, QStringList { "select 0-3" });
    QCOMPARE(shownTexts(f.table, 0), f.rows.sections[0]);
    QCOMPARE(reorderRowText(f.table->cellForRowAtIndexPath({ 0, 3 })), QStringLiteral("0-3"));
}

void tst_TableViewReorder::rowWithoutHandleCannotBeLifted()
{
    ReorderTable f(5);
    TableViewCell *first = f.table->cellForRowAtIndexPath({ 0, 0 });
    // 130 points would carry a movable row almost three places down, so a row lifted by mistake
    // could not go unnoticed.
    TestSupport::drag(first, handlePoint(first), handlePoint(first) + QPoint(0, 130));
    QCOMPARE(first->frame(), f.table->rectForRowAtIndexPath({ 0, 0 }));
    // Only moves are looked for; whether the touch also selected the row does not matter to this
    // test.
    QVERIFY(!f.rows.events.filter(QStringLiteral("move")).size());
    QCOMPARE(f.rows.sections[0], (QStringList { "0-0", "0-1", "0-2", "0-3", "0-4" }));
    QCOMPARE(shownTexts(f.table, 0), f.rows.sections[0]);

    // Nor can any row outside editing mode, where a drag there is an ordinary one.
    f.table->setEditing(false);
    // Row 2 had a handle until editing ended, so the same press would have lifted it a moment ago.
    TableViewCell *third = f.table->cellForRowAtIndexPath({ 0, 2 });
    TestSupport::drag(third, handlePoint(third), handlePoint(third) + QPoint(0, -88));
    QVERIFY(!f.rows.events.filter(QStringLiteral("move")).size());
    QCOMPARE(shownTexts(f.table, 0), f.rows.sections[0]);
}

void tst_TableViewReorder::rowStaysInItsSection()
{
    ReorderTable f(3, 2);
    TableViewCell *cell = f.table->cellForRowAtIndexPath({ 0, 1 });
    // Row 1 starts at 44, and 400 points further down is well past section 1, which ends at 264.
    // The target is still limited to the last place of its own section.
    TestSupport::drag(cell, handlePoint(cell), handlePoint(cell) + QPoint(0, 400));
    QCOMPARE(f.rows.events, QStringList { "move 0-1 to 0-2" });
    QCOMPARE(f.rows.sections[0], (QStringList { "0-0", "0-2", "0-1" }));
    QCOMPARE(f.rows.sections[1], (QStringList { "1-0", "1-1", "1-2" }));
    QCOMPARE(shownTexts(f.table, 1), f.rows.sections[1]);
    // The rows of the other section must not be left shifted after making room for a row that
    // could never land there.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.table->cellForRowAtIndexPath({ 1, row })->frame(),
                 f.table->rectForRowAtIndexPath({ 1, row }));
}

void tst_TableViewReorder::leavingEditingDropsHandles()
{
    ReorderTable f(5);
    // Makes sure that there was a handle to lose, or the loop below would prove nothing.
    QVERIFY(f.table->cellForRowAtIndexPath({ 0, 2 })->reorderControl());
    f.table->setEditing(false);
    for (int row = 0; row < 5; ++row)
        QVERIFY(!f.table->cellForRowAtIndexPath({ 0, row })->reorderControl());
}

MALL_TEST_MAIN(tst_TableViewReorder)
#include "tst_TableViewReorder.moc"
