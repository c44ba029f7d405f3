/*
 * Drives action sheets in a real test window and checks which button index a tap reports, through
 * the delegate and through the clicked callback. Each test builds a root window, shows a sheet,
 * taps by title, by position or by label, and compares the recorded indexes. Indexes run from the
 * destructive button, if there is one, over the other buttons to cancel, which comes last. The two
 * data functions supply the rows that their tests fetch by column name.
 */
#include "Kit/ActionSheet.h"
#include "TestMain.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::ActionSheet;

namespace {

// Stands in for a page that owns a sheet: it is a view to show the sheet over and the delegate
// that records the reported indexes, in order. Comparing the whole list also catches a tap that is
// reported twice.
class SheetPage : public Kit::View, public Kit::ActionSheetDelegate
{
public:
    using Kit::View::View;
    QList<int> clicks;
    void clickedButtonAtIndex(ActionSheet *, int index) override { clicks.append(index); }
};

} // namespace

class tst_ActionSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The switch is global to the process, so cleanup has to turn it off again. With it on, a
    // sheet can be measured and tapped right after it is shown, without moving a clock.
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void indexesOthersThenCancel_data();
    void indexesOthersThenCancel();
    void tapOutsideIsCancel();
    void slidesUpFromTheBottom();
    void subtitledRowsAndMark_data();
    void subtitledRowsAndMark();
};

void tst_ActionSheet::indexesOthersThenCancel_data()
{
    QTest::addColumn<QString>("destructive");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<int>("index");
    QTest::newRow("first other") << QString() << QStringLiteral("当然，赏你五星") << 0;
    QTest::newRow("second other") << QString() << QStringLiteral("不，我要提点意见") << 1;
    QTest::newRow("cancel last") << QString() << QStringLiteral("取消") << 2;
    QTest::newRow("destructive first") << QStringLiteral("删除") << QStringLiteral("删除") << 0;
    // The destructive button takes 0 and moves the others up by one: the first other is 1, this
    // second one 2, and cancel 3.
    QTest::newRow("others after destructive")
            << QStringLiteral("删除") << QStringLiteral("不，我要提点意见") << 2;
    QTest::newRow("cancel after destructive") << QStringLiteral("删除") << QStringLiteral("取消")
                                              << 3;
}

void tst_ActionSheet::indexesOthersThenCancel()
{
    QFETCH(QString, destructive);
    QFETCH(QString, tapped);
    QFETCH(int, index);
    TestSupport::RootWindow w;
    auto *page = new SheetPage(QRectF(0, 0, 375, 667));
    w.root()->addSubview(page);
    const QStringList others { QStringLiteral("当然，赏你五星"), QStringLiteral("不，我要提点意见") };
    // The rows without a destructive title go through the shorter constructor, so both overloads
    // are covered by the same checks.
    auto *sheet = destructive.isEmpty()
            ? new ActionSheet(QStringLiteral("喜欢Tovima吗？"), page, QStringLiteral("取消"), others)
            : new ActionSheet(QStringLiteral("喜欢Tovima吗？"), page, QStringLiteral("取消"),
                              destructive, others);
    QList<int> viaBlock;
    // Delegate and callback are both set on the same sheet; neither may silence the other.
    sheet->clicked = [&](int i) { viaBlock.append(i); };
    sheet->showInView(w.root());
    // With two others, cancel sits at 2, or at 3 when a destructive button stands before them.
    QCOMPARE(sheet->cancelButtonIndex(), destructive.isEmpty() ? 2 : 3);
    QPointer<ActionSheet> guard(sheet);
    Kit::Button *target = nullptr;
    // The button is looked up by its title, not by its index, so a wrong numbering in the sheet
    // can't hide itself. Titles differ within a row, so there is one match.
    for (Kit::Button *b : sheet->findChildren<Kit::Button *>())
        if (b->currentTitle() == tapped)
            target = b;
    QVERIFY(target);
    TestSupport::click(target);
    QCOMPARE(page->clicks, QList<int> { index });
    QCOMPARE(viaBlock, QList<int> { index });
    // Nobody deletes the sheet here: it has to delete itself after the tap. That may happen later
    // through the event loop, hence the wait on a guarded pointer.
    QVERIFY(TestSupport::waitFor([&] { return guard.isNull(); }));
}

void tst_ActionSheet::tapOutsideIsCancel()
{
    TestSupport::RootWindow w;
    auto *sheet = new ActionSheet(QStringLiteral("t"), nullptr, QStringLiteral("取消"),
                                  { QStringLiteral("a") });
    QList<int> clicks;
    sheet->clicked = [&](int i) { clicks.append(i); };
    sheet->show();
    // The point lies near the top of the 667 high window, far above the short sheet at the bottom.
    // With one other button at 0, the tap has to report cancel, index 1. The null delegate leaves
    // the callback as the one receiver.
    TestSupport::clickAt(w.window(), QPoint(180, 100));
    QCOMPARE(clicks, QList<int> { 1 });
}

void tst_ActionSheet::slidesUpFromTheBottom()
{
    TestSupport::RootWindow w;
    auto *sheet = new ActionSheet(QStringLiteral("喜欢Tovima吗？"), nullptr, QStringLiteral("取消"),
                                  { QStringLiteral("当然，赏你五星"), QStringLiteral("不，我要提点意见") });
    sheet->show();
    Kit::Button *cancel = sheet->buttonAtIndex(sheet->cancelButtonIndex());
    // The height is used as the y offset, so the mapped point is the lower edge of the cancel
    // button: 667 - 8 = 659 leaves a gap of 8 under it.
    const QPoint bottom = cancel->mapTo(w.window(), QPoint(0, cancel->height()));
    QCOMPARE(bottom.y(), 667 - 8);
    // Index order is also the order on screen, from top to bottom.
    QVERIFY(sheet->buttonAtIndex(0)->mapTo(w.window(), QPoint()).y()
            < sheet->buttonAtIndex(1)->mapTo(w.window(), QPoint()).y());
    TestSupport::screenshot(w.window(), QStringLiteral("kit-action-sheet"));
}

void tst_ActionSheet::subtitledRowsAndMark_data()
{
    QTest::addColumn<int>("tapped");
    QTest::newRow("the marked row, on its subtitle") << 0;
    QTest::newRow("another row, on its subtitle") << 2;
}

void tst_ActionSheet::subtitledRowsAndMark()
{
    QFETCH(int, tapped);
    TestSupport::RootWindow w;
    auto *page = new SheetPage(QRectF(0, 0, 375, 667));
    w.root()->addSubview(page);
    auto *sheet = new ActionSheet(QString(), page, QStringLiteral("取消"),
                                  { QStringLiteral("微信好友邀请"), QStringLiteral("海报邀请"), QStringLiteral("店铺邀请") });
    // Subtitles match the other buttons by position, so the middle row needs an empty entry to
    // keep the third one in place.
    sheet->setSubtitles({ QStringLiteral("发给好友"), QString(), QStringLiteral("带上店铺") });
    sheet->setMarkedButtonIndex(0);
    sheet->showInView(w.root());
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("微信好友邀请"));
    QCOMPARE(sheet->subtitleAtIndex(2), QStringLiteral("带上店铺"));
    // The mark stands on the marked row only; the row without subtitle keeps its plain title.
    QVERIFY(sheet->buttonAtIndex(0)->findChild<Kit::Label *>(QStringLiteral("mark")));
    QVERIFY(!sheet->buttonAtIndex(2)->findChild<Kit::Label *>(QStringLiteral("mark")));
    QCOMPARE(sheet->buttonAtIndex(1)->currentTitle(), QStringLiteral("海报邀请"));
    Kit::Label *subtitle = nullptr;
    // A row can hold several labels, the mark among them, so the subtitle is picked by its text.
    // Row 1 has no subtitle and is therefore not among the tapped rows.
    for (auto *label : sheet->buttonAtIndex(tapped)->findChildren<Kit::Label *>())
        if (label->text() == sheet->subtitleAtIndex(tapped))
            subtitle = label;
    QVERIFY(subtitle);
    TestSupport::screenshot(w.window(), QStringLiteral("kit-action-sheet-subtitles"));
    // A tap on the second line is a tap on its row.
    TestSupport::click(subtitle);
    // A label that swallowed the click would leave this list empty.
    QCOMPARE(page->clicks, QList<int> { tapped });
}

MALL_TEST_MAIN(tst_ActionSheet)
#include "tst_ActionSheet.moc"
