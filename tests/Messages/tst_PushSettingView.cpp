// The push settings page: its six rows and the controls each kind shows (also in a reused
// cell), the window text after confirm and cancel, and the panel toggled by the last row.
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/ShareSwitch.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Messages/PushSettingRules.h"
#include "Messages/PushSettingView.h"

#include <QtTest>

namespace {

// The cell is asked for anew at each use, since the table hands its cells on to other rows while
// it scrolls. The row should be in sight, as the callers use the result without a null check.
Kit::TableViewCell *pushCell(PushSettingView *page, int row)
{
    return page->PSTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0));
}

// "title|window|设置|switch" of what a cell shows ("-" for a hidden control).
QString pushShown(Kit::TableViewCell *cell)
{
    // All four controls are expected in every cell, shown or hidden, because a reused cell may
    // change its kind. The tag alone decides the cast, so the tags and types here must match those
    // of the page.
    Kit::View *c = cell->contentView();
    auto *title = static_cast<Kit::Label *>(c->viewWithTag(PushSettingView::kTitleTag));
    auto *window = static_cast<Kit::Label *>(c->viewWithTag(PushSettingView::kWindowTextTag));
    auto *set = c->viewWithTag(PushSettingView::kSetButtonTag);
    auto *toggle = static_cast<ShareSwitch *>(c->viewWithTag(PushSettingView::kSwitchTag));
    // A hidden switch gives "-" whether it is on or off. The row with the button thus reads
    // "推送时段|-|设置|-".
    return QStringLiteral("%1|%2|%3|%4")
        .arg(title->isHidden() ? QStringLiteral("-") : title->text(), window->isHidden() ? QStringLiteral("-") : window->text(),
             set->isHidden() ? QStringLiteral("-") : QStringLiteral("设置"),
             toggle->isHidden() ? QStringLiteral("-") : (toggle->isOn() ? QStringLiteral("on") : QStringLiteral("off")));
}

} // namespace

class tst_PushSettingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowText_data();
    void windowText();
    void rowsShowTheirOwnControls();
    void confirmAndCancel_data();
    void confirmAndCancel();
    void lastRowTogglesThePanel();
    void nothingIsStored();

private:
    PushSettingView *openSettings();
    std::unique_ptr<TestSupport::RootWindow> m_window;
};

void tst_PushSettingView::init()
{
    m_window = std::make_unique<TestSupport::RootWindow>();
    // Lets the tests check whether the panel is hidden straight after a click, without waiting for
    // it to slide.
    Kit::setAnimationsFinishAtOnce(true);
}

void tst_PushSettingView::cleanup()
{
    m_window.reset();
}

PushSettingView *tst_PushSettingView::openSettings()
{
    auto *page = new PushSettingView(Kit::Screen::bounds(), 1);
    page->present(m_window->root());
    // Gives the table a turn of the event loop to lay itself out before the tests ask for cells.
    QCoreApplication::processEvents();
    return page;
}

void tst_PushSettingView::windowText_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    // Equal start and end mean the whole day. The rule compares the two hours with each other, so
    // 00:00 to 24:00 further down is still written as a window.
    QTest::newRow("same hour: all day") << "00:00" << "00:00" << "全时段提醒";
    QTest::newRow("end before start is taken") << "22:00" << "06:00" << "每日 22:00~06:00";
    QTest::newRow("midnight to midnight is no all day") << "00:00" << "24:00" << "每日 00:00~24:00";
    QTest::newRow("a day window") << "09:00" << "23:00" << "每日 09:00~23:00";
}

void tst_PushSettingView::windowText()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, text);
    QCOMPARE(PushSettingRules::windowText(start, end), text);
    const QStringList hours = PushSettingRules::timeArray();
    // There are 25 entries because both 00:00 and 24:00 are listed. The index equals the hour, and
    // the picker tests below rely on this when they select row 22 for 22:00.
    QCOMPARE(hours.size(), 25);
    QCOMPARE(hours.first(), QStringLiteral("00:00"));
    QCOMPARE(hours.at(9), QStringLiteral("09:00"));
    QCOMPARE(hours.last(), QStringLiteral("24:00"));
}

void tst_PushSettingView::rowsShowTheirOwnControls()
{
    PushSettingView *page = openSettings();
    QCOMPARE(page->titleName, QStringLiteral("推送设置"));
    QCOMPARE(page->PSTableView->numberOfRowsInSection(0), 6);
    // Rows 0 to 3 have a title and a switch, row 4 a title and the button, row 5 only the window
    // text. That first text says 9:00 without a leading zero, unlike the 09:00 that windowText
    // would write.
    const QStringList expected { "开启推送|-|-|on", "系统消息|-|-|on", "最新商品|-|-|on", "订单消息|-|-|on",
                                 "推送时段|-|设置|-", "-|每日 9:00~23:00|-|-" };
    for (int row = 0; row < 6; ++row)
        QCOMPARE(pushShown(pushCell(page, row)), expected.at(row));
    // A switch changes only itself.
    auto *toggle = static_cast<ShareSwitch *>(pushCell(page, 1)->contentView()->viewWithTag(PushSettingView::kSwitchTag));
    TestSupport::click(toggle);
    QVERIFY(!toggle->isOn());
    QCOMPARE(pushShown(pushCell(page, 2)), expected.at(2));

    // A short list reuses its cells while it scrolls: each row still shows its kind's controls.
    page->PSTableView->setFrame(QRectF(0, 60, Kit::Screen::width(), 80));
    QCoreApplication::processEvents();
    const double bottom = page->PSTableView->maximumContentOffset().y();
    // Makes sure there is enough to scroll. In a list that nearly fitted its frame no row would
    // leave the sight, and no cell would be reused.
    QVERIFY(bottom > 100);
    // Collects for each cell object the rows it has stood for, which is the evidence of reuse
    // checked after the loops.
    QHash<Kit::TableViewCell *, QSet<int>> rowsOfCell;
    for (int pass = 0; pass < 2; ++pass) {
        for (double y = 0; y <= bottom; y += 20) {
            // The first pass goes down and the second up, since cells come to a row from other
            // rows depending on the direction. With a bottom of 220 the offsets are 0, 20 and so
            // on to 220, then back to 0.
            page->PSTableView->setContentOffset(QPointF(0, pass == 0 ? y : bottom - y));
            QCoreApplication::processEvents();
            for (const Kit::IndexPath &path : page->PSTableView->indexPathsForVisibleRows()) {
                rowsOfCell[pushCell(page, path.row)].insert(path.row);
                const QString shown = pushShown(pushCell(page, path.row));
                // The window row's switch is hidden whatever its position.
                QCOMPARE(shown.section(QLatin1Char('|'), 0, 2), expected.at(path.row).section(QLatin1Char('|'), 0, 2));
                // For rows 0 to 3 this checks only that a switch is shown, not its position, as
                // row 1 was switched off above. Rows 4 and 5 must show none.
                QCOMPARE(shown.section(QLatin1Char('|'), 3) == u"-", path.row >= 4);
            }
        }
    }
    // Some cell showed rows of different kinds.
    bool reused = false;
    // Without this check the loops could pass with no cell ever reused. Rows 4 and 5 differ from
    // all the others and from each other, so a cell that held one of them and any second row has
    // changed its kind. Rows 0 and 3 in one cell would prove nothing.
    for (const QSet<int> &rows : std::as_const(rowsOfCell))
        reused = reused || (rows.contains(5) && rows.size() > 1) || (rows.contains(4) && rows.size() > 1);
    QVERIFY(reused);
}

void tst_PushSettingView::confirmAndCancel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    // With -1 the wheels are left alone. Both then stand on row 0, so confirming compares 00:00
    // with 00:00 and gives the all-day text.
    QTest::newRow("wheels untouched") << -1 << -1 << 6001 << "全时段提醒";
    QTest::newRow("22:00 to 06:00") << 22 << 6 << 6001 << "每日 22:00~06:00";
    QTest::newRow("00:00 to 24:00") << 0 << 24 << 6001 << "每日 00:00~24:00";
    // The wheels are moved here too, so the row shows that cancel drops a choice already made and
    // not merely that nothing was chosen.
    QTest::newRow("cancel keeps the text") << 22 << 6 << 6000 << "每日 9:00~23:00";
}

void tst_PushSettingView::confirmAndCancel()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, button);
    QFETCH(QString, text);
    PushSettingView *page = openSettings();
    QVERIFY(page->bView->isHidden());
    TestSupport::click(pushCell(page, 4)->contentView()->viewWithTag(PushSettingView::kSetButtonTag));
    QVERIFY(!page->bView->isHidden());
    QCOMPARE(page->pickerView->numberOfComponents(), 2);
    QCOMPARE(page->pickerView->numberOfRowsInComponent(1), 25);
    QCOMPARE(page->pickerView->selectedRowInComponent(0), 0);
    // Only start is tested, so a row that gives a start must give a valid end as well.
    if (start >= 0) {
        page->pickerView->selectRow(start, 0);
        page->pickerView->selectRow(end, 1);
    }
    // Two data rows start at 22. The button is tested too, so the picture is taken once, for the
    // row that confirms.
    if (button == 6001 && start == 22)
        TestSupport::screenshot(page, QStringLiteral("push-settings-picker"));
    // In this test 6001 picks the confirm button and any other number the cancel button.
    TestSupport::click(button == 6001 ? page->okBtn : page->cancelBtn);
    QVERIFY(page->bView->isHidden());
    QCOMPARE(pushShown(pushCell(page, 5)), QStringLiteral("-|%1|-|-").arg(text));
}

void tst_PushSettingView::lastRowTogglesThePanel()
{
    PushSettingView *page = openSettings();
    TestSupport::click(pushCell(page, 5));
    QVERIFY(!page->bView->isHidden());
    // The same row closes the panel again, without confirm or cancel.
    TestSupport::click(pushCell(page, 5));
    QVERIFY(page->bView->isHidden());
    // Other rows do nothing.
    TestSupport::click(pushCell(page, 0));
    QVERIFY(page->bView->isHidden());
}

void tst_PushSettingView::nothingIsStored()
{
    // Taken before the page is opened, so a key written while opening would be noticed as well as
    // one written on confirm.
    const QStringList before = Kit::defaults().dictionaryRepresentation().keys();
    PushSettingView *page = openSettings();
    TestSupport::click(pushCell(page, 4)->contentView()->viewWithTag(PushSettingView::kSetButtonTag));
    page->pickerView->selectRow(8, 0);
    page->pickerView->selectRow(20, 1);
    TestSupport::click(page->okBtn);
    // Rows 8 and 20 of the wheels become 08:00 and 20:00. This shows the choice took effect,
    // without which the unchanged keys would mean little.
    QCOMPARE(pushShown(pushCell(page, 5)), QStringLiteral("-|每日 08:00~20:00|-|-"));
    QCOMPARE(Kit::defaults().dictionaryRepresentation().keys(), before);
    // A new page starts from the beginning.
    PushSettingView *again = openSettings();
    // The first text is back, so the choice confirmed on the earlier page was not carried over.
    QCOMPARE(pushShown(pushCell(again, 5)), QStringLiteral("-|每日 9:00~23:00|-|-"));
}

MALL_TEST_MAIN(tst_PushSettingView)
#include "tst_PushSettingView.moc"
