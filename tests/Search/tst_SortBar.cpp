// The sort bar tapped as a user would: what the block receives, the price arrow and the chosen
// title, the layout of the four buttons and of the price button's arrow.
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Search/BYListItem.h"
#include "Search/ButtonWithPic.h"

using SortBarCalls = QList<QPair<int, bool>>;

// Two numberings meet here: a button's position from the left, used to tap it, and the index the
// block receives. They differ for three of the four buttons, so the expected calls cannot be read
// off the positions.
class tst_SortBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taps_data();
    void taps();
    void layoutAndWithoutBlock();
};

void tst_SortBar::taps_data()
{
    QTest::addColumn<QList<int>>("taps"); // positions from the left: 0 综合, 1 价格, 2 利润, 3 销量
    QTest::addColumn<SortBarCalls>("calls");
    QTest::addColumn<int>("priceDirection");
    // Each further tap on the price flips the flag: true, false, true. Position 1 reports index 2.
    QTest::newRow("price thrice") << QList<int> { 1, 1, 1 }
                                  << SortBarCalls { { 2, true }, { 2, false }, { 2, true } } << 2;
    // Choosing another button puts the price direction back to 0. Position 3 reports index 1, and
    // its flag is false, as for every button but the price.
    QTest::newRow("price then sales") << QList<int> { 1, 3 } << SortBarCalls { { 2, true }, { 1, false } }
                                      << 0;
    QTest::newRow("overall twice") << QList<int> { 0, 0 } << SortBarCalls { { 0, false }, { 0, false } }
                                   << 0;
    QTest::newRow("profit") << QList<int> { 2 } << SortBarCalls { { 3, false } } << 0;
}

void tst_SortBar::taps()
{
    QFETCH(QList<int>, taps);
    QFETCH(SortBarCalls, calls);
    QFETCH(int, priceDirection);
    TestSupport::RootWindow window;
    auto *bar = new BYListItem(QRectF(0, 100, 320, 30), window.root());
    bar->show();
    SortBarCalls got;
    bar->setSortButtonClicked([&](int index, bool up) { got.append({ index, up }); });
    // The taps go to one and the same bar, so each starts from the state the last one left.
    for (int position : taps)
        TestSupport::click(bar->arrayItem.at(position));
    QCOMPARE(got, calls);
    QCOMPARE(bar->priceButton->m_tag, priceDirection);
    const int last = taps.last();
    // Only the button tapped last may carry the chosen colour; the others must have gone back to
    // grey.
    for (int i = 0; i < bar->arrayItem.size(); ++i)
        QCOMPARE(bar->arrayItem[i]->currentTitleColor(), i == last ? QColor(255, 61, 0) : QColor(116, 116, 116));
}

void tst_SortBar::layoutAndWithoutBlock()
{
    TestSupport::RootWindow window;
    auto *bar = new BYListItem(QRectF(0, 0, 320, 30), window.root());
    bar->show();
    QStringList titles;
    QList<QRectF> frames;
    for (Kit::Button *button : bar->arrayItem) {
        titles << button->currentTitle();
        frames << button->frame();
    }
    QCOMPARE(titles, (QStringList { "综合", "价格", "利润", "销量" }));
    // Each width is (320 - 2 * 15) / 4 = 72.5. The first button ends at 87.5 and a gap of 15
    // follows; the other three adjoin and end at 247.5 + 72.5 = 320, the bar's right edge.
    QCOMPARE(frames, (QList<QRectF> { QRectF(15, 5, 72.5, 20), QRectF(102.5, 5, 72.5, 20), QRectF(175, 5, 72.5, 20),
                                      QRectF(247.5, 5, 72.5, 20) }));
    QCOMPARE(bar->btnZH, bar->arrayItem.first());
    // The tags follow the block's index, not the position: 90002 stands second and reports 2,
    // 90001 stands last and reports 1.
    QCOMPARE(bar->arrayItem.at(1)->tag(), 90002);
    QCOMPARE(bar->arrayItem.at(3)->tag(), 90001);
    // Called directly so that the frames below are current without waiting for a layout pass. The
    // arrow is centred in height: (20 - 12) / 2 = 4.
    bar->priceButton->layoutSubviews();
    QCOMPARE(bar->priceButton->imageView()->frame(), QRectF(27, 4, 12, 12));
    QCOMPARE(bar->priceButton->titleLabel()->frame(), QRectF(0, 0, 55.5, 20));
    TestSupport::screenshot(bar, QStringLiteral("sort-bar"));

    // Without a block, taps change only the look.
    TestSupport::click(bar->priceButton);
    QCOMPARE(bar->priceButton->m_tag, 2);
    QCOMPARE(bar->priceButton->currentTitleColor(), QColor(255, 61, 0));
}

MALL_TEST_MAIN(tst_SortBar)
#include "tst_SortBar.moc"
