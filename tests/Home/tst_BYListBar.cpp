/*
 * Builds a real BYListBar 335 points wide and 30 high, drives it through its public calls and
 * reads back its buttons, pill and selection. The title list goes in first, since that call
 * creates the buttons and the pill and chooses the first title; clicks, steps, moves and removals
 * then act on that state. Tests that watch the block set it after the list and look at what it was
 * told. The last test checks BYArrow by firing its touch event and counting taps.
 */
#include "TestMain.h"

#include "Home/BYArrow.h"
#include "Home/BYListBar.h"
#include "Home/BYListBarRules.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Waiting.h"

#include <QtTest>

// The category bar and its arrow as a page uses them: titles, the block on a change of choice
// only, next and previous, moving and removing titles.
class tst_BYListBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The setting is made through a free function and so outlasts a single test; cleanup puts it
    // back to false after each one.
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void buildsOnceAndChoosesTheFirst();
    void firstTitleFitsItsHighlight_data();
    void firstTitleFitsItsHighlight();
    void blockOnlyOnAChange();
    void stepsAtTheEnds_data();
    void stepsAtTheEnds();
    void moveAndRemove();
    void emptyFirstListStaysEmpty();
    void arrowRunsItsBlock();
};

namespace {

const QStringList listBarTitles { QStringLiteral("全部"), QStringLiteral("茶饮冲调"), QStringLiteral("家居厨具"),
                                  QStringLiteral("个护清洁") };

} // namespace

void tst_BYListBar::buildsOnceAndChoosesTheFirst()
{
    BYListBar bar(QRectF(0, 60, 335, 30));
    bar.setVisibleItemList(listBarTitles);
    QCOMPARE(bar.btnLists.size(), 4);
    QCOMPARE(bar.selectedIndex(), 0);
    QCOMPARE(bar.btnLists.at(0)->frame().x(), 20.0);
    // The second title starts 32 points after the right edge of the first.
    QCOMPARE(bar.btnLists.at(1)->frame().x(), 20 + bar.btnLists.at(0)->frame().width() + 32);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(bar.btnLists.at(i)->tag(), 10000 + i);
    // 30 is the bar's own height, which the rule needs to centre the pill.
    QCOMPARE(bar.btnBackView->frame(), BYListBarRules::highlightFor(bar.btnLists.at(0)->frame(), 30));
    QCOMPARE(bar.contentSize().width(), bar.maxWidth);
    // A second list keeps the first buttons.
    bar.setVisibleItemList({ QStringLiteral("x") });
    QCOMPARE(bar.btnLists.size(), 4);
    QCOMPARE(bar.btnLists.at(0)->title(), QStringLiteral("全部"));
}

void tst_BYListBar::firstTitleFitsItsHighlight_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("two characters") << QStringLiteral("全部");
    QTest::newRow("four characters") << QStringLiteral("茶饮冲调");
    QTest::newRow("six characters") << QStringLiteral("进口母婴用品");
}

// The first title is chosen as the bar is built: its white text sits wholly on the red pill,
// 10 points beyond it on both sides, whatever its length.
void tst_BYListBar::firstTitleFitsItsHighlight()
{
    QFETCH(QString, first);
    BYListBar bar(QRectF(0, 60, 335, 30));
    bar.setVisibleItemList({ first, QStringLiteral("家居厨具") });
    const QRectF title = bar.btnLists.at(0)->frame();
    const QRectF pill = bar.btnBackView->frame();
    QCOMPARE(pill.left(), title.left() - 10);
    QCOMPARE(pill.right(), title.right() + 10);
    // The pill is lower than the title but shares its middle line: in a bar 30 high it runs from 5
    // to 25.
    QVERIFY(pill.height() < title.height() && qFuzzyCompare(pill.center().y(), title.center().y()));
    // Choosing it again leaves the pill where it is.
    bar.itemClickByScrollerWithIndex(0);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(bar.btnBackView->frame(), pill);
}

void tst_BYListBar::blockOnlyOnAChange()
{
    BYListBar bar(QRectF(0, 60, 335, 30));
    bar.setVisibleItemList(listBarTitles);
    QList<int> told;
    // Set after the list, so the choice made while building is not recorded and index 2 should be
    // the only entry.
    bar.setListBarItemClickBlock([&told](const QString &, int index) { told << index; });
    bar.itemClick(bar.btnLists.at(2));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(told, QList<int> { 2 });
    QCOMPARE(bar.btnBackView->frame(), BYListBarRules::highlightFor(bar.btnLists.at(2)->frame(), 30));
    bar.itemClick(bar.btnLists.at(2));
    QCOMPARE(told, QList<int> { 2 });
    // With four titles the indexes run from 0 to 3, so 4 and -1 lie just outside; neither may
    // reach the block or move the choice off 2.
    bar.itemClickByScrollerWithIndex(4);
    bar.itemClickByScrollerWithIndex(-1);
    QCOMPARE(told, QList<int> { 2 });
    QCOMPARE(bar.selectedIndex(), 2);
}

void tst_BYListBar::stepsAtTheEnds_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("told");
    // Steps do not wrap round: going back from 0 stays on 0, going on from 3 stays on 3, and an
    // unchanged choice tells the block nothing.
    QTest::newRow("previous on the first") << 0 << false << 0 << false;
    QTest::newRow("next on the last") << 3 << true << 3 << false;
    QTest::newRow("next") << 1 << true << 2 << true;
    QTest::newRow("previous") << 2 << false << 1 << true;
}

void tst_BYListBar::stepsAtTheEnds()
{
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(int, to);
    QFETCH(bool, told);
    BYListBar bar(QRectF(0, 60, 335, 30));
    bar.setVisibleItemList(listBarTitles);
    // The starting choice is made before the block is set, so heard reflects the step alone.
    bar.itemClickByScrollerWithIndex(from);
    bool heard = false;
    bar.setListBarItemClickBlock([&heard](const QString &, int) { heard = true; });
    bar.itemClickNext(next);
    QCOMPARE(bar.selectedIndex(), to);
    QCOMPARE(heard, told);
}

void tst_BYListBar::moveAndRemove()
{
    BYListBar bar(QRectF(0, 60, 335, 30));
    bar.setVisibleItemList(listBarTitles);
    bar.itemClickByScrollerWithIndex(1);
    // The order becomes 个护清洁, 全部, 茶饮冲调, 家居厨具. The chosen title moves from index 1 to 2 and must
    // stay chosen, so the selection follows the button and not its old position.
    bar.switchPositionWithItemName(QStringLiteral("个护清洁"), 0);
    QCOMPARE(bar.visibleItemList.first(), QStringLiteral("个护清洁"));
    QCOMPARE(bar.btnLists.first()->title(), QStringLiteral("个护清洁"));
    QCOMPARE(bar.btnLists.first()->frame().x(), 20.0);
    QCOMPARE(bar.btnSelect->title(), QStringLiteral("茶饮冲调"));
    QCOMPARE(bar.findIndexOfListsWithTitle(QStringLiteral("茶饮冲调")), 2);
    // A title not on the bar removes nothing; a present one goes with its button.
    bar.removeItemWithTitle(QStringLiteral("家电"));
    // BYListBarRules::findIndex gives 0 for an unknown title, so a removal that relied on that
    // answer alone would take the first button and fail here.
    QCOMPARE(bar.btnLists.size(), 4);
    bar.removeItemWithTitle(QStringLiteral("全部"));
    QCOMPARE(bar.btnLists.size(), 3);
    QVERIFY(!bar.visibleItemList.contains(QStringLiteral("全部")));
}

void tst_BYListBar::emptyFirstListStaysEmpty()
{
    BYListBar bar(QRectF(0, 60, 335, 30));
    // An empty list still counts as the first one: the pill is made, nothing is chosen, and the
    // build-once rule then shuts out the four titles that follow.
    bar.setVisibleItemList({});
    QVERIFY(bar.btnBackView);
    QCOMPARE(bar.selectedIndex(), -1);
    bar.setVisibleItemList(listBarTitles);
    QVERIFY(bar.btnLists.isEmpty());
    bar.itemClickNext(true); // nothing to choose
    QCOMPARE(bar.selectedIndex(), -1);
}

void tst_BYListBar::arrowRunsItsBlock()
{
    BYArrow arrow(QRectF(335, 60, 40, 30));
    int taps = 0;
    arrow.sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside); // no block yet
    arrow.setArrowBtnClick([&taps] { ++taps; });
    arrow.sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    QCOMPARE(taps, 1);
    // The 18 by 18 image is centred: (40 - 18) / 2 = 11 across and (30 - 18) / 2 = 6 down.
    QCOMPARE(BYArrow::imageRectForContentRect(QRectF(0, 0, 40, 30)), QRectF(11, 6, 18, 18));
}

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
MALL_TEST_MAIN(tst_BYListBar)
#include "tst_BYListBar.moc"
