/*
 * Operates the basic input controls with simulated mouse events and checks their values and the
 * notifications they send. Most tests follow one pattern: place a control in a root window, set
 * its starting state, attach a counter and then click or drag. Changes made in code are kept apart
 * from those made by hand, since controls such as the switch and the radio button report just the
 * latter. The slider is also tried inside a scrolling table, where both compete for the same drag,
 * and the long press runs on a clock moved by hand.
 */
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/Label.h"
#include "TestMain.h"
#include "Kit/PageControl.h"
#include "Kit/ProgressView.h"
#include "Kit/RadioButton.h"
#include "Kit/SegmentedControl.h"
#include "Kit/Slider.h"
#include "Kit/Switch.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"
#include "Kit/Font.h"
#include "TestSupport.h"

#include <QtTest>
#include <cmath>

using namespace Kit;

namespace {
// Keeps each report as group:title, so a test can compare who was chosen, in which group and in
// what order.
class RadioPage : public QObject, public RadioButtonDelegate
{
public:
    QStringList chosen;
    void didSelectedRadioButton(RadioButton *radio, const QString &groupId) override
    {
        chosen << groupId + QLatin1Char(':') + radio->title(ControlState::Normal);
    }
};
// Rows of a price list: each holds a slider from 0 to 100 across the row, set at 50.
class SliderRows : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    // 20 rows of 110 points make 2200, far more than the 600 of the table in the test, so there is
    // room to scroll.
    int numberOfRowsInSection(TableView *, int) override { return 20; }
    double heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 110; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        // A cell that scrolled away may come back here with its slider already inside, so the
        // slider is built just once per cell.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("price"));
        if (!cell) {
            cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("price"));
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            auto *slider = new Slider(QRectF(30, 85, 315, 20), cell->contentView());
            slider->setMaximumValue(100);
            slider->show();
        }
        // Runs for new and reused cells alike, so a cell handed out again shows 50 and not what a
        // finger left there. A test that drags a slider therefore has to make sure its row was not
        // loaded anew.
        cell->contentView()->findChild<Slider *>()->setValue(50);
        return cell;
    }
};
} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchFlipsOnTapOnly();
    void segmentedControlSelectsTappedSegment_data();
    void segmentedControlSelectsTappedSegment();
    void pageControlStepsTowardsTheTap_data();
    void pageControlStepsTowardsTheTap();
    void sliderGivesDecimalValues_data();
    void sliderGivesDecimalValues();
    void sliderInAListFollowsTheFinger_data();
    void sliderInAListFollowsTheFinger();
    void progressIsClamped_data();
    void progressIsClamped();
    void radioButtonsOfAGroupExcludeEachOther();
    void formScreenshot();
    void longPressRunsOnceWithoutTap_data();
    void longPressRunsOnceWithoutTap();
};

void tst_Controls::switchFlipsOnTapOnly()
{
    TestSupport::RootWindow window;
    auto *sw = new Switch(QRectF(20, 20, 100, 100));
    window.root()->addSubview(sw);
    // The 100 by 100 asked for is ignored: a switch has a fixed size and takes just its position
    // from the frame.
    QCOMPARE(sw->frame().size(), QSizeF(51, 31));
    int changes = 0;
    sw->addTarget(sw, [&] { ++changes; }, ControlEvent::ValueChanged);
    // Setting the value in code must stay silent. It also means that the click below turns the
    // switch off, not on.
    sw->setOn(true);
    QCOMPARE(changes, 0);
    TestSupport::click(sw);
    QVERIFY(!sw->isOn());
    QCOMPARE(changes, 1);
    sw->setEnabled(false);
    TestSupport::click(sw);
    QVERIFY(!sw->isOn());
    QCOMPARE(changes, 1);
}

void tst_Controls::segmentedControlSelectsTappedSegment_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QList<int>>("taps");
    // The selected segment reports its tap, though not as a change.
    QTest::newRow("first") << 10 << 0 << 0 << QList<int> { 0 };
    // Three segments share 300 points, 100 each, so x 150 falls into the one with index 1.
    QTest::newRow("second") << 150 << 1 << 1 << QList<int> { 1 };
    // x 299 is the last point inside the control and must not run over to an index of 3.
    QTest::newRow("last edge") << 299 << 2 << 1 << QList<int> { 2 };
    // x 250 lies in segment 2, which the test disables for this row. The tap is dropped
    // completely: no selection, no change and no segmentTapped.
    QTest::newRow("disabled segment") << 250 << 0 << 0 << QList<int>();
}

void tst_Controls::segmentedControlSelectsTappedSegment()
{
    QFETCH(int, x);
    QFETCH(int, selected);
    QFETCH(int, changes);
    TestSupport::RootWindow window;
    auto *seg = new SegmentedControl(QRectF(20, 20, 300, 30),
                                     { QStringLiteral("目录"), QStringLiteral("积分商城"), QStringLiteral("其他") });
    window.root()->addSubview(seg);
    // Done before the counters are attached, so they see nothing but the tap.
    seg->setSelectedSegmentIndex(0);
    if (QByteArray(QTest::currentDataTag()) == "disabled segment")
        seg->setEnabled(false, 2);
    int seen = 0;
    seg->addTarget(seg, [&] { ++seen; }, ControlEvent::ValueChanged);
    QList<int> tapped;
    connect(seg, &SegmentedControl::segmentTapped, seg, [&](int index) { tapped.append(index); });
    TestSupport::clickAt(seg, QPoint(x, 15));
    QCOMPARE(seg->selectedSegmentIndex(), selected);
    QCOMPARE(seen, changes);
    // Compares with the column named taps in the current data row, which is why that column is not
    // fetched above.
    QTEST(tapped, "taps");
}

void tst_Controls::pageControlStepsTowardsTheTap_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("after");
    // The test uses four pages, so the valid indexes run from 0 to 3.
    QTest::newRow("right goes on") << 1 << true << 2;
    QTest::newRow("left goes back") << 1 << false << 0;
    QTest::newRow("stops at the end") << 3 << true << 3;
    QTest::newRow("stops at the start") << 0 << false << 0;
}

void tst_Controls::pageControlStepsTowardsTheTap()
{
    QFETCH(int, current);
    QFETCH(bool, right);
    QFETCH(int, after);
    TestSupport::RootWindow window;
    auto *pc = new PageControl(QRectF(0, 100, 375, 37));
    window.root()->addSubview(pc);
    pc->setNumberOfPages(4);
    pc->setCurrentPage(current);
    // The control is 375 wide, so x 370 and x 5 lie clearly in its right and left halves. The tap
    // moves one page towards its side and does not jump to a dot.
    TestSupport::clickAt(pc, QPoint(right ? 370 : 5, 18));
    QCOMPARE(pc->currentPage(), after);
    // A page beyond the end is clamped to the last one instead of being refused.
    pc->setCurrentPage(99);
    QCOMPARE(pc->currentPage(), 3);
}

void tst_Controls::sliderGivesDecimalValues_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<double>("fraction"); // of the track where the finger lifts
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("minChanges");
    QTest::addColumn<int>("maxChanges");
    QTest::newRow("continuous middle") << 0.0 << 1.0 << true << 0.5 << 0.5 << 2 << 100;
    // The range spans 8, and a quarter of it is 2, so the value is 1.5 + 2 = 3.5.
    QTest::newRow("price range") << 1.5 << 9.5 << true << 0.25 << 3.5 << 2 << 100;
    // The finger lifts at 0.75 of a range of 10, which gives 7.5. The moves before that must not
    // be reported, hence exactly one change.
    QTest::newRow("not continuous: one change") << 0.0 << 10.0 << false << 0.75 << 7.5 << 1 << 1;
    // The finger goes on to x 294, beyond the right end of the 228 wide slider. One change is
    // enough here, because once the maximum is reached further moves alter nothing.
    QTest::newRow("past the end clamps") << 0.0 << 1.0 << true << 1.4 << 1.0 << 1 << 100;
}

void tst_Controls::sliderGivesDecimalValues()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, continuous);
    QFETCH(double, fraction);
    QFETCH(double, value);
    QFETCH(int, minChanges);
    QFETCH(int, maxChanges);
    TestSupport::RootWindow window;
    // The track is inset by 14 points at each end: 228 - 28 = 200. A fraction of 0.25 therefore
    // ends at x 14 + 50 = 64.
    auto *slider = new Slider(QRectF(20, 100, 228, 40)); // a track of 200 points
    window.root()->addSubview(slider);
    slider->setMinimumValue(min);
    slider->setMaximumValue(max);
    slider->setValue(min);
    slider->setContinuous(continuous);
    int changes = 0;
    slider->addTarget(slider, [&] { ++changes; }, ControlEvent::ValueChanged);
    // x 14 is the start of the track, where the thumb stands after setValue(min), so the drag
    // picks up the thumb itself.
    TestSupport::drag(slider, QPoint(14, 20), QPoint(int(14 + fraction * 200), 20), 5, 20);
    // The value is worked out from a position in floating point, so it is compared with a small
    // tolerance.
    QVERIFY2(std::abs(slider->value() - value) < 1e-9, qPrintable(QString::number(slider->value())));
    QVERIFY2(changes >= minChanges && changes <= maxChanges, qPrintable(QString::number(changes)));
}

void tst_Controls::sliderInAListFollowsTheFinger_data()
{
    // Points on the slider of the second row (315 wide, 20 high; the thumb of 50 at x 157.5).
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("thumb dragged right") << true << QPoint(157, 10) << QPoint(260, 12) << false;
    QTest::newRow("thumb dragged left") << true << QPoint(157, 10) << QPoint(60, 8) << false;
    QTest::newRow("not continuous: one change at the lift") << false << QPoint(157, 10) << QPoint(230, 10) << false;
    // A drag that began on the thumb goes on counting when the finger leaves the slider, and just
    // its x matters: 80 here, whatever the height.
    QTest::newRow("ends outside, above the track") << true << QPoint(157, 10) << QPoint(80, -35) << false;
    // x 330 is beyond the width of 315, so the thumb ends at the maximum.
    QTest::newRow("ends outside, past the right end") << true << QPoint(157, 10) << QPoint(330, 40) << false;
    // 100 points straight up is a scroll. The list takes the drag over, and the slider keeps the
    // value of the point where it was pressed.
    QTest::newRow("drag up: the list scrolls") << true << QPoint(157, 10) << QPoint(157, -90) << true;
    QTest::newRow("drag up, not continuous") << false << QPoint(157, 10) << QPoint(157, -90) << true;
}

// Real mouse events through the window, slowly, as a hand drags: the slider sits in a row of
// the list, and the list sees the same events.
void tst_Controls::sliderInAListFollowsTheFinger()
{
    QFETCH(bool, continuous);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, scrolls);
    TestSupport::RootWindow w;
    SliderRows rows;
    auto *table = new TableView(QRectF(0, 0, 375, 600));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    w.root()->addSubview(table);
    table->reloadData();
    // The cells may not exist right after reloadData, so wait until row 1 of section 0 has one.
    QVERIFY(TestSupport::waitFor([table] { return table->cellForRowAtIndexPath(IndexPath { 0, 1 }); }));
    auto *slider = table->cellForRowAtIndexPath(IndexPath { 0, 1 })->contentView()->findChild<Slider *>();
    QVERIFY(slider);
    slider->setContinuous(continuous);
    QList<double> reported;
    connect(slider, &Slider::valueChanged, slider, [&reported](double v) { reported << v; });
    QWindow *window = w.window()->windowHandle();
    QVERIFY(window);
    // Window points taken where the slider stood when the finger went down.
    const QPoint origin = slider->mapTo(slider->window(), QPoint());
    // The origin is fixed on purpose. Once the list scrolls, the slider moves with it, and mapping
    // anew at each step would make the finger move along.
    auto at = [origin](const QPoint &p) { return origin + p; };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(from));
    const int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        // Multiplies before dividing so that rounding does not add up: for 157 to 260, step 6
        // gives 103 * 6 / 24 = 25.75, rounded to 26, so x 183. The last step lands exactly on the
        // target.
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(window, at(p), 15);
        // A sideways finger moves the thumb at every step.
        if (!scrolls)
            QCOMPARE(slider->value(), slider->valueForX(p.x()));
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to), 120);
    // The row stays on screen: its cell is not reused for another.
    QCOMPARE(table->contentOffset().y() > 0, scrolls);
    // A different slider here would mean that the cell had been reused, and the value checked
    // below would be the 50 set on loading instead of the result of the drag.
    QCOMPARE(table->cellForRowAtIndexPath(IndexPath { 0, 1 })->contentView()->findChild<Slider *>(), slider);
    // Where the finger went; taken over by the list, where it was pressed: never the minimum.
    const double value = slider->valueForX(scrolls ? from.x() : to.x());
    // The press alone already moves the thumb a little: x 157 is half a point left of its centre
    // at 157.5, so even in the scrolling rows the value ends just under 50 and counts as a change.
    QCOMPARE(slider->value(), value);
    QVERIFY(slider->value() > 0);
    // The owner heard what the slider shows: while it moved, or once at the lift.
    if (continuous)
        QVERIFY(!reported.isEmpty() && reported.last() == value);
    else
        QCOMPARE(reported, value != 50 ? QList<double> { value } : QList<double>());
}

void tst_Controls::progressIsClamped_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("progress");
    QTest::newRow("inside") << 0.3 << 0.3;
    QTest::newRow("below") << -1.0 << 0.0;
    QTest::newRow("above") << 1.5 << 1.0;
    // Comparisons with NaN are false, so a clamp made of plain comparisons would let it through;
    // it has to end as 0.
    QTest::newRow("not a number") << std::nan("") << 0.0;
}

void tst_Controls::progressIsClamped()
{
    QFETCH(double, set);
    QFETCH(double, progress);
    ProgressView view(QRectF(0, 0, 200, 2));
    view.setProgress(set);
    QCOMPARE(view.progress(), progress);
    // The filled part follows the clamped value: 0.3 of the width of 200 is 60, and 1.5 fills 200
    // and no more.
    QCOMPARE(view.filledWidth(), progress * 200);
}

void tst_Controls::radioButtonsOfAGroupExcludeEachOther()
{
    TestSupport::RootWindow window;
    RadioPage page;
    // Buttons belong together through the group name they are created with; there is no group
    // object to keep or release.
    auto *offline = new RadioButton(QStringLiteral("qrBtn1"), QRectF(20, 20, 120, 30));
    auto *online = new RadioButton(QStringLiteral("qrBtn1"), QRectF(20, 60, 120, 30));
    auto *other = new RadioButton(QStringLiteral("other"), QRectF(20, 100, 120, 30));
    for (RadioButton *b : { offline, online, other }) {
        window.root()->addSubview(b);
        b->setDelegate(&page);
    }
    offline->setTitle(QStringLiteral("线下店"));
    online->setTitle(QStringLiteral("线上店"));
    other->setTitle(QStringLiteral("别组"));
    offline->setChecked(true); // in code: the delegate hears nothing
    // Gives the other group a checked button as well, so the test can see that a tap in the first
    // group does not clear it.
    other->setChecked(true);
    QVERIFY(page.chosen.isEmpty());
    TestSupport::click(online);
    QVERIFY(online->isChecked());
    QVERIFY(!offline->isChecked());
    QVERIFY(other->isChecked()); // another group is left alone
    QCOMPARE(page.chosen, QStringList { QStringLiteral("qrBtn1:线上店") });
    // The search starts from a given root view and must find the button checked by the tap, not
    // the one checked before in code.
    QCOMPARE(RadioButton::checkedButtonForGroup(QStringLiteral("qrBtn1"), window.root()), online);
    TestSupport::click(online); // tapping the checked one changes nothing
    QCOMPARE(page.chosen.size(), 1);
}

// Puts the controls together on one form page and saves a picture of it. The test itself checks
// just that the picture file exists, so a wrong look does not make it fail.
void tst_Controls::formScreenshot()
{
    TestSupport::RootWindow window;
    View *root = window.root();
    root->setBackgroundColor(QColor(240, 240, 240));
    // Captions share the left edge, width and font, so the text and the height are all that
    // varies.
    auto label = [&](const QString &text, double y) {
        auto *l = new Label(QRectF(15, y, 90, 40));
        l->setText(text);
        l->setFont(systemFont(15));
        root->addSubview(l);
    };
    label(QStringLiteral("手机号码"), 30);
    auto *phone = new TextField(QRectF(105, 30, 255, 40));
    phone->setBorderStyle(TextBorderStyle::RoundedRect);
    phone->setPlaceholder(QStringLiteral("请输入您的手机号码"));
    phone->setKeyboardType(KeyboardType::NumberPad);
    phone->setFont(systemFont(15));
    root->addSubview(phone);
    label(QStringLiteral("密  码"), 80);
    auto *password = new TextField(QRectF(105, 80, 255, 40));
    password->setBorderStyle(TextBorderStyle::RoundedRect);
    password->setPlaceholder(QStringLiteral("请输入6～18位密码"));
    password->setSecureTextEntry(true);
    password->setText(QStringLiteral("secret12"));
    password->setFont(systemFont(15));
    root->addSubview(password);
    label(QStringLiteral("每份奖金"), 130);
    auto *reward = new TextField(QRectF(105, 130, 255, 40));
    reward->setBorderStyle(TextBorderStyle::RoundedRect);
    reward->setPlaceholder(QStringLiteral("0.1元起"));
    reward->setKeyboardType(KeyboardType::DecimalPad);
    reward->setText(QStringLiteral("12.50"));
    reward->setClearButtonMode(TextFieldViewMode::Always);
    reward->setFont(systemFont(15));
    root->addSubview(reward);
    auto *notice = new TextView(QRectF(15, 185, 345, 90));
    notice->setBackgroundColor(Qt::white);
    notice->setCornerRadius(5);
    notice->setFont(systemFont(15));
    notice->setPlaceholder(QStringLiteral("请输入店铺公告，最多五十字"));
    root->addSubview(notice);
    label(QStringLiteral("推送通知"), 290);
    // The size can be left at zero because a switch sets its own. With 51 points of width it ends
    // at 309 + 51 = 360, in line with the right edge of the fields at 105 + 255.
    auto *sw = new Switch(QRectF(309, 295, 0, 0));
    sw->setOn(true);
    root->addSubview(sw);
    auto *seg = new SegmentedControl(QRectF(15, 345, 345, 30),
                                     { QStringLiteral("全部"), QStringLiteral("待付款"), QStringLiteral("待收货") });
    seg->setTintColor(QColor(255, 61, 0));
    seg->setSelectedSegmentIndex(1);
    root->addSubview(seg);
    auto *slider = new Slider(QRectF(15, 390, 345, 40));
    slider->setValue(0.35);
    root->addSubview(slider);
    auto *progress = new ProgressView(QRectF(15, 440, 345, 2));
    progress->setProgress(0.6);
    root->addSubview(progress);
    auto *a = new RadioButton(QStringLiteral("profit"), QRectF(15, 460, 160, 30));
    a->setTitle(QStringLiteral("利润固定值"));
    auto *b = new RadioButton(QStringLiteral("profit"), QRectF(190, 460, 170, 30));
    b->setTitle(QStringLiteral("利润固定百分比"));
    root->addSubview(a);
    root->addSubview(b);
    // Checked after both buttons of the group are in the same root view, so the picture shows one
    // of each kind.
    a->setChecked(true);
    auto *dots = new PageControl(QRectF(0, 500, 375, 37));
    dots->setNumberOfPages(5);
    dots->setCurrentPage(2);
    dots->setPageIndicatorTintColor(QColor(200, 200, 200));
    dots->setCurrentPageIndicatorTintColor(QColor(255, 61, 0));
    root->addSubview(dots);
    const QString path = TestSupport::screenshot(window.window(), QStringLiteral("kit-form"));
    QVERIFY(QFile::exists(path));
}

void tst_Controls::longPressRunsOnceWithoutTap_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("leaveFirst");
    QTest::addColumn<int>("longPresses");
    QTest::addColumn<int>("taps");
    QTest::newRow("held long") << 600 << false << 1 << 0;
    // 300 ms is too short for a long press, so the release makes it an ordinary tap. 600 ms is
    // long enough, and then the release must not count as a tap too.
    QTest::newRow("released early") << 300 << false << 0 << 1;
    // Leaving the control before the time is up calls off the long press, and the release outside
    // is no tap either.
    QTest::newRow("finger moved away") << 600 << true << 0 << 0;
}

void tst_Controls::longPressRunsOnceWithoutTap()
{
    QFETCH(int, heldMs);
    QFETCH(bool, leaveFirst);
    // The clock has to be set before the press, so that the timer for the long press follows
    // Clock::advance and the test need not wait.
    Clock::setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone(0)));
    TestSupport::RootWindow window;
    auto *control = new Control(QRectF(20, 20, 100, 40));
    window.root()->addSubview(control);
    int longPresses = 0;
    int taps = 0;
    control->addLongPressTarget(control, [&] { ++longPresses; });
    control->addTarget(control, [&] { ++taps; });

    const QPoint centre(50, 20);
    QTest::mousePress(control, Qt::LeftButton, {}, centre);
    if (leaveFirst)
        QTest::mouseMove(control, QPoint(400, 400));
    // Time passes while the button is still held down, so a long press that falls due fires here,
    // before the release.
    Clock::advance(heldMs);
    QTest::mouseRelease(control, Qt::LeftButton, {}, leaveFirst ? QPoint(400, 400) : centre);
    Clock::advance(1000); // the released press's timer does nothing
    // Restored before the checks, because a failed QTEST leaves the function at once and this
    // class has no cleanup to do it. The next test would otherwise run with a frozen clock.
    Clock::useSystemClock();
    QTEST(longPresses, "longPresses");
    QTEST(taps, "taps");
}

MALL_TEST_MAIN(tst_Controls)
#include "tst_Controls.moc"
