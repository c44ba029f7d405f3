/*
 * Checks that SelectedIndexPaths hands back index paths in the order in which they were selected,
 * whatever their rows. A table of short step texts is replayed on a new object, and then
 * inOrder(), size(), first() and contains() are compared, since all four must agree on the same
 * state. A second test does the same at the size of a long list.
 */
#include "Kit/SelectedIndexPaths.h"
#include "TestMain.h"

#include <QtTest>

using Kit::IndexPath;
using Kit::SelectedIndexPaths;

class tst_SelectedIndexPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsSelectionOrder_data();
    void keepsSelectionOrder();
    void selectAllAndClearOfALongList();
};

// Steps: "+r" selects row r of section 0, "-r" deselects it, "c" clears.
void tst_SelectedIndexPaths::keepsSelectionOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("first");
    QTest::newRow("none") << QStringList {} << QList<int> {} << -1;
    // The steps run from left to right, so +7 +3 +9 gives 7, 3, 9 and the first is 7. The last
    // column is the row of first(), with -1 for an empty selection.
    QTest::newRow("in the order selected, not by row") << QStringList { "+7", "+3", "+9" } << QList<int> { 7, 3, 9 } << 7;
    QTest::newRow("selecting again keeps the first place") << QStringList { "+7", "+3", "+7" } << QList<int> { 7, 3 } << 7;
    QTest::newRow("the first deselected: the next is first") << QStringList { "+7", "+3", "+9", "-7" } << QList<int> { 3, 9 } << 3;
    QTest::newRow("deselected then selected goes last") << QStringList { "+7", "+3", "-7", "+7" } << QList<int> { 3, 7 } << 3;
    QTest::newRow("deselecting what is not selected") << QStringList { "+1", "-4" } << QList<int> { 1 } << 1;
    QTest::newRow("cleared") << QStringList { "+1", "+2", "c", "+5" } << QList<int> { 5 } << 5;
}

void tst_SelectedIndexPaths::keepsSelectionOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, rows);
    QFETCH(int, first);
    SelectedIndexPaths selected;
    for (const QString &step : steps) {
        // For "c" the rest of the text is empty and the row becomes 0, which does no harm because
        // clear() does not use the path.
        const IndexPath path { 0, step.mid(1).toInt() };
        if (step.startsWith(u'+'))
            selected.insert(path);
        else if (step.startsWith(u'-'))
            selected.remove(path);
        else
            selected.clear();
    }
    QList<IndexPath> expected;
    for (int row : rows)
        expected << IndexPath { 0, row };
    QCOMPARE(selected.inOrder(), expected);
    QCOMPARE(selected.size(), expected.size());
    // An empty selection answers first() with the path -1, -1, which callers can tell from a real
    // row.
    QCOMPARE(selected.first(), (first < 0 ? IndexPath { -1, -1 } : IndexPath { 0, first }));
    // Rows 0 to 9 cover the rows named in the table, so deselected and never selected ones are
    // checked along with the selected.
    for (int row = 0; row < 10; ++row)
        QCOMPARE(selected.contains({ 0, row }), rows.contains(row));
}

// Selecting every row of a long list one by one and taking them away again leaves the
// order and nothing behind (the page's select-all button does exactly this).
void tst_SelectedIndexPaths::selectAllAndClearOfALongList()
{
    SelectedIndexPaths selected;
    const int count = 10000;
    // Selecting from 9999 down to 0 makes the order the reverse of the row order, so a result
    // sorted by row would fail below.
    for (int row = count - 1; row >= 0; --row)
        selected.insert({ 1, row });
    // A copy, so the removals that follow do not change it.
    const QList<IndexPath> order = selected.inOrder();
    QCOMPARE(order.size(), count);
    QCOMPARE(order.first(), (IndexPath { 1, count - 1 }));
    QCOMPARE(order.last(), (IndexPath { 1, 0 }));
    // Removal starts with row 0, the one selected last, and works back to the first selected.
    for (int row = 0; row < count; ++row)
        selected.remove({ 1, row });
    QVERIFY(selected.isEmpty());
    QCOMPARE(selected.first(), (IndexPath { -1, -1 }));
}

MALL_TEST_GUILESS_MAIN(tst_SelectedIndexPaths)
#include "tst_SelectedIndexPaths.moc"
