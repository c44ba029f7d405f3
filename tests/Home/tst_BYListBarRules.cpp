/*
 * Feeds BYListBarRules plain numbers, rectangles and title lists and compares the results with
 * fixed expected values. Each test takes its rows from the _data function of the same name, which
 * Qt Test finds by that name, so the pair must be renamed together and the column names must match
 * the QFETCH names. The rules return values and touch no bar: frames with a content width, a pill
 * rectangle, an optional offset or index, an order of old indexes. Where an optional result is
 * absent, the rows write -1.
 */
#include "TestMain.h"

#include "Home/BYListBarRules.h"

#include <QtTest>

// The category bar's geometry without a window: title places, the highlight, the scroll that
// keeps the chosen title in view, next and previous at the ends, finding and moving titles.
class tst_BYListBarRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void highlight_data();
    void highlight();
    void scrollAdjustment_data();
    void scrollAdjustment();
    void steps_data();
    void steps();
    void find_data();
    void find();
    void move_data();
    void move();
};

void tst_BYListBarRules::layout_data()
{
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<double>("contentWidth");
    // Without titles the content is just the 20 points of left margin.
    QTest::newRow("none") << QList<double> {} << QList<double> {} << 20.0;
    QTest::newRow("one") << QList<double> { 26 } << QList<double> { 20 } << 78.0;
    // The places add up as 20, then 20 + 26 + 32 = 78, then 78 + 52 + 32 = 162. The content ends
    // at 162 + 39 + 32 = 233, so the gap of 32 follows the last title too.
    QTest::newRow("three") << QList<double> { 26, 52, 39 } << QList<double> { 20, 78, 162 } << 233.0;
}

void tst_BYListBarRules::layout()
{
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, xs);
    QFETCH(double, contentWidth);
    const auto l = BYListBarRules::layout(widths, 30);
    QCOMPARE(l.frames.size(), xs.size());
    for (int i = 0; i < xs.size(); ++i)
        QCOMPARE(l.frames.at(i), QRectF(xs.at(i), 0, widths.at(i), 30));
    QCOMPARE(l.contentWidth, contentWidth);
}

void tst_BYListBarRules::highlight_data()
{
    QTest::addColumn<QRectF>("title");
    QTest::addColumn<double>("barHeight");
    QTest::addColumn<QRectF>("expected");
    // The pill adds 10 points on each side, so 26 becomes 46, and is 20 high, centred in the bar:
    // (30 - 20) / 2 = 5.
    QTest::newRow("first title") << QRectF(20, 0, 26, 30) << 30.0 << QRectF(10, 5, 46, 20);
    QTest::newRow("wide later title") << QRectF(162, 0, 52, 30) << 30.0 << QRectF(152, 5, 72, 20);
    QTest::newRow("taller bar") << QRectF(78, 0, 39, 44) << 44.0 << QRectF(68, 12, 59, 20);
}

void tst_BYListBarRules::highlight()
{
    QFETCH(QRectF, title);
    QFETCH(double, barHeight);
    QFETCH(QRectF, expected);
    QCOMPARE(BYListBarRules::highlightFor(title, barHeight), expected);
    // The first pill is asked for with the bar height alone, so its size stays 46 by 20 whatever
    // title the row holds.
    QCOMPARE(BYListBarRules::firstHighlight(barHeight).size(), QSizeF(46, 20));
    QCOMPARE(BYListBarRules::firstHighlight(barHeight).center().y(), barHeight / 2);
}

void tst_BYListBarRules::scrollAdjustment_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("content");
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("offset"); // -1: no scroll
    // Content no wider than the screen gives no offset at all, which is a different answer from an
    // offset of 0.
    QTest::newRow("fits the screen") << 300.0 << 375.0 << 375.0 << -1.0;
    QTest::newRow("near the start") << 100.0 << 900.0 << 375.0 << 0.0;
    // The limit is 375 - 150 = 225. 240 is past it and gives 240 - 200 = 40, while 100 in the row
    // before is not and gives 0.
    QTest::newRow("past screen less 150") << 240.0 << 900.0 << 375.0 << 40.0;
    QTest::newRow("in the middle") << 500.0 << 900.0 << 375.0 << 300.0;
    // 760 - 200 would be 560; the expected 550 is smaller because the end of the content limits
    // the scroll.
    QTest::newRow("near the end") << 760.0 << 900.0 << 375.0 << 550.0;
    // 300 is past 320 - 150 = 170, yet with only 20 points of overflow the offset is held at 0 and
    // not 100.
    QTest::newRow("short overflow stays at the start") << 300.0 << 340.0 << 320.0 << 0.0;
}

void tst_BYListBarRules::scrollAdjustment()
{
    QFETCH(double, x);
    QFETCH(double, content);
    QFETCH(double, screen);
    QFETCH(double, offset);
    const auto got = BYListBarRules::scrollOffset(x, content, screen);
    // A missing offset reads as -99 below, a value no row expects, so it cannot pass for a scroll
    // to 0.
    if (offset < 0)
        QVERIFY(!got);
    else
        QCOMPARE(got.value_or(-99), offset);
}

void tst_BYListBarRules::steps_data()
{
    QTest::addColumn<int>("selected"); // -1 none
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expected"); // -1 none
    QTest::newRow("next from the first") << 0 << true << 1;
    QTest::newRow("previous from the second") << 1 << false << 0;
    QTest::newRow("previous on the first") << 0 << false << -1;
    QTest::newRow("next on the last") << 3 << true << -1;
    // With nothing chosen, a step forward lands on the first title.
    QTest::newRow("nothing chosen") << -1 << true << 0;
}

void tst_BYListBarRules::steps()
{
    QFETCH(int, selected);
    QFETCH(bool, next);
    QFETCH(int, expected);
    const auto got = BYListBarRules::stepIndex(selected < 0 ? std::nullopt : std::optional<int>(selected), 4, next);
    QCOMPARE(got.value_or(-1), expected);
    // This does not depend on the row: an empty list has no title to step to, even when nothing is
    // chosen yet.
    QVERIFY(!BYListBarRules::stepIndex(std::nullopt, 0, true));
}

void tst_BYListBarRules::find_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << QStringLiteral("全部") << 0;
    QTest::newRow("later") << QStringLiteral("食品") << 2;
    QTest::newRow("twice: the first") << QStringLiteral("服饰") << 1;
    // An absent title gives 0, the same answer as the first title, so a caller that must tell them
    // apart has to check for the title itself.
    QTest::newRow("absent") << QStringLiteral("家电") << 0;
}

void tst_BYListBarRules::find()
{
    QFETCH(QString, title);
    QFETCH(int, index);
    const QStringList titles { QStringLiteral("全部"), QStringLiteral("服饰"), QStringLiteral("食品"), QStringLiteral("服饰") };
    QCOMPARE(BYListBarRules::findIndex(titles, title), index);
}

void tst_BYListBarRules::move_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("order");
    // The order lists old indexes in their new sequence: d, once at 3, now comes first.
    QTest::newRow("last to first") << QStringLiteral("d") << 0 << QList<int> { 3, 0, 1, 2 };
    // The target is the place in the finished list: a is taken out, leaving b, c, d, and goes in
    // at 2 to give b, c, a, d.
    QTest::newRow("first to third") << QStringLiteral("a") << 2 << QList<int> { 1, 2, 0, 3 };
    // Targets outside the list are pulled to its ends: 9 puts b last, and -3 in the next row puts
    // c first.
    QTest::newRow("beyond the end") << QStringLiteral("b") << 9 << QList<int> { 0, 2, 3, 1 };
    QTest::newRow("negative") << QStringLiteral("c") << -3 << QList<int> { 2, 0, 1, 3 };
    QTest::newRow("absent title moves nothing") << QStringLiteral("x") << 0 << QList<int> { 0, 1, 2, 3 };
}

void tst_BYListBarRules::move()
{
    QFETCH(QString, title);
    QFETCH(int, index);
    QFETCH(QList<int>, order);
    const QStringList titles { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") };
    QCOMPARE(BYListBarRules::movedOrder(titles, title, index), order);
}

MALL_TEST_GUILESS_MAIN(tst_BYListBarRules)
#include "tst_BYListBarRules.moc"
