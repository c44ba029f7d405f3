/*
 * Tests the wheel picker and the date picker built on top of it, both from code and by simulated
 * touches. The wheels ask a data source for their rows and report to a delegate when a user turns
 * them; selecting from code stays silent. The date picker maps a date to wheel rows and back,
 * which brings in limits, time zones and month lengths. The touch tests need the picker inside a
 * window, while the others build it on the stack.
 */
#include "Kit/DatePicker.h"
#include "TestMain.h"
#include "Kit/PickerView.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Kit;

namespace {
// Two wheels, start hour and end hour, as a delivery-time chooser has them.
class HourPage : public QObject, public PickerViewDataSource, public PickerViewDelegate
{
public:
    int rows = 24;
    QList<QPair<int, int>> selected;
    int numberOfComponentsInPickerView(PickerView *) override { return 2; }
    int numberOfRowsInComponent(PickerView *, int component) override
    {
        // Read from the field on each call, so a test can change rows and then check that the
        // picker notices only after a reload.
        return component == 0 ? rows : rows - 1;
    }
    QString titleForRow(PickerView *, int row, int component) override
    {
        // The end wheel is one hour ahead: its row 0 reads 1:00, and with 23 rows its last, row
        // 22, reads 23:00.
        return QStringLiteral("%1:00").arg(component == 0 ? row : row + 1);
    }
    void didSelectRow(PickerView *, int row, int component) override
    {
        selected << qMakePair(row, component);
    }
};

// Chosen for two edge cases. 02:30 at UTC+8 is 18:30 on 30 January in UTC, so a missed zone
// conversion would show the wrong day, and the 31st does not exist in February.
const QDateTime kNow(QDate(2016, 1, 31), QTime(2, 30), QTimeZone(8 * 3600));
} // namespace

class tst_PickerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsComeFromTheDataSource();
    void userTurnsAWheel_data();
    void userTurnsAWheel();
    void reloadKeepsSelectionWithinRows();
    void datePickerKeepsWithinLimits_data();
    void datePickerKeepsWithinLimits();
    void datePickerUserChangeReported();
};

void tst_PickerView::rowsComeFromTheDataSource()
{
    TestSupport::RootWindow window;
    HourPage page;
    auto *picker = new PickerView(QRectF(0, 300, 375, 216));
    window.root()->addSubview(picker);
    picker->setDataSource(&page);
    picker->setDelegate(&page);
    QCOMPARE(picker->numberOfComponents(), 2);
    QCOMPARE(picker->numberOfRowsInComponent(0), 24);
    QCOMPARE(picker->numberOfRowsInComponent(1), 23);
    QCOMPARE(picker->selectedRowInComponent(0), 0);
    // A component that does not exist gives -1 instead of an error.
    QCOMPARE(picker->selectedRowInComponent(5), -1);
    picker->selectRow(9, 0);
    picker->selectRow(99, 1); // clamped to the last row
    QCOMPARE(picker->selectedRowInComponent(0), 9);
    QCOMPARE(picker->selectedRowInComponent(1), 22);
    QVERIFY(page.selected.isEmpty()); // code does not call the delegate
    // The columns split the width.
    QCOMPARE(picker->columnRect(0).width() + picker->columnRect(1).width(), 375.0);
    TestSupport::screenshot(picker, QStringLiteral("kit-picker"));
}

void tst_PickerView::userTurnsAWheel_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("dy"); // finger movement; 0 is a tap at that offset from the band
    QTest::addColumn<int>("tapOffset");
    QTest::addColumn<int>("row");
    // Both wheels start at row 5, and a row is 32 high. Dragging up by 64 moves two rows on, 5 + 2
    // = 7; dragging down by 30 settles on the nearest row, 4; dragging down by 400 would pass the
    // top, so it stops at 0.
    QTest::newRow("drag up two rows") << 0 << -64 << 0 << 7;
    QTest::newRow("drag down one row") << 1 << 30 << 0 << 4;
    QTest::newRow("tap the row below") << 0 << 0 << 32 << 6;
    QTest::newRow("tap the band: no change") << 0 << 0 << 0 << 5;
    QTest::newRow("drag past the top stops at 0") << 1 << 400 << 0 << 0;
}

void tst_PickerView::userTurnsAWheel()
{
    QFETCH(int, component);
    QFETCH(int, dy);
    QFETCH(int, tapOffset);
    QFETCH(int, row);
    TestSupport::RootWindow window;
    HourPage page;
    auto *picker = new PickerView(QRectF(0, 300, 375, 216));
    window.root()->addSubview(picker);
    picker->setDataSource(&page);
    picker->setDelegate(&page);
    picker->selectRow(5, 0);
    picker->selectRow(5, 1);
    // The x position picks the wheel. The y value 108 is half of the picker's height of 216, where
    // the selection band lies.
    const int x = int(picker->columnRect(component).center().x());
    if (dy != 0)
        TestSupport::drag(picker, QPoint(x, 108), QPoint(x, 108 + dy), 8, 20);
    else
        TestSupport::clickAt(picker, QPoint(x, 108 + tapOffset));
    QCOMPARE(picker->selectedRowInComponent(component), row);
    // A touch that ends on the row it began with must not call the delegate; otherwise exactly one
    // report is expected, however many rows the drag passed.
    if (row == 5)
        QVERIFY(page.selected.isEmpty());
    else
        QCOMPARE(page.selected, (QList<QPair<int, int>> { { row, component } }));
}

void tst_PickerView::reloadKeepsSelectionWithinRows()
{
    HourPage page;
    PickerView picker(QRectF(0, 0, 320, 216));
    picker.setDataSource(&page);
    picker.setDelegate(&page);
    picker.selectRow(20, 0);
    page.rows = 10;
    picker.reloadComponent(0);
    QCOMPARE(picker.numberOfRowsInComponent(0), 10);
    QCOMPARE(picker.numberOfRowsInComponent(1), 23); // not reloaded
    // Row 20 no longer exists among 10 rows, so the selection moves to the last one, 9.
    QCOMPARE(picker.selectedRowInComponent(0), 9);
    page.rows = 0;
    picker.reloadAllComponents();
    // With no rows left there is nothing to select, hence -1 rather than 0.
    QCOMPARE(picker.selectedRowInComponent(0), -1);
}

void tst_PickerView::datePickerKeepsWithinLimits_data()
{
    QTest::addColumn<QDateTime>("set");
    QTest::addColumn<QDateTime>("shown");
    const QTimeZone bj = QTimeZone(8 * 3600);
    const QDateTime min(QDate(2016, 1, 1), QTime(0, 0), bj);
    const QDateTime max(QDate(2016, 12, 31), QTime(23, 59), bj);
    QTest::newRow("inside") << kNow << kNow;
    QTest::newRow("before the minimum") << min.addDays(-3) << min;
    // One minute after the maximum is midnight of 1 January 2017, so even the year has to go back.
    QTest::newRow("after the maximum") << max.addSecs(60) << max;
    QTest::newRow("other zone, same moment") << kNow.toUTC() << kNow;
}

void tst_PickerView::datePickerKeepsWithinLimits()
{
    QFETCH(QDateTime, set);
    QFETCH(QDateTime, shown);
    const QTimeZone bj = QTimeZone(8 * 3600);
    DatePicker picker(QRectF(0, 0, 375, 216));
    picker.setMinimumDate(QDateTime(QDate(2016, 1, 1), QTime(0, 0), bj));
    picker.setMaximumDate(QDateTime(QDate(2016, 12, 31), QTime(23, 59), bj));
    picker.setDate(set);
    QCOMPARE(picker.date(), shown);
    // QDateTime comparison looks at the moment, not the zone, so the line above would also pass
    // for a UTC result. The offset is checked separately.
    QCOMPARE(picker.date().offsetFromUtc(), 8 * 3600);
    // The wheels show it: year, month, day, hour, minute.
    PickerView *wheels = picker.pickerView();
    // Month and day rows count from 0, so January is row 0; hours already begin at 0 and need no
    // shift.
    QCOMPARE(wheels->selectedRowInComponent(1), shown.date().month() - 1);
    QCOMPARE(wheels->selectedRowInComponent(2), shown.date().day() - 1);
    QCOMPARE(wheels->selectedRowInComponent(3), shown.time().hour());
}

void tst_PickerView::datePickerUserChangeReported()
{
    TestSupport::RootWindow window;
    auto *picker = new DatePicker(QRectF(0, 300, 375, 216));
    picker->setDatePickerMode(DatePickerMode::Date);
    window.root()->addSubview(picker);
    picker->setDate(kNow); // 31 January
    QList<QDateTime> changes;
    // Added after setDate(), so the list holds just what the wheel turn causes.
    picker->addTarget(picker, [&] { changes << picker->date(); }, ControlEvent::ValueChanged);
    // Turning the month wheel one row down: February has no 31st, so the 29th (2016).
    PickerView *wheels = picker->pickerView();
    const int x = int(wheels->columnRect(1).center().x());
    TestSupport::clickAt(wheels, QPoint(x, 108 + 32));
    // The month turn also corrects the day wheel, yet this counts as one change.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(picker->date().date(), QDate(2016, 2, 29));
    // Row 28 is the 29th. The day wheel has also shrunk from 31 rows to 29.
    QCOMPARE(wheels->selectedRowInComponent(2), 28);
    QCOMPARE(wheels->numberOfRowsInComponent(2), 29);
    TestSupport::screenshot(picker, QStringLiteral("kit-date-picker"));
}

MALL_TEST_MAIN(tst_PickerView)
#include "tst_PickerView.moc"
