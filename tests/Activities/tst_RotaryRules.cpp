// The lottery wheel's arithmetic and tables.
#include "Activities/Lottery/Models/RotaryPrizeModel.h"
#include "Activities/Lottery/RotaryRules.h"
#include "Kit/Random.h"
#include "TestMain.h"

#include <QtTest>
#include <cmath>

using Edition = Kit::Bundle::Edition;
using RotaryRules::SectorBounds;

// Declared once for the folder's test program, whichever of its files comes first.
#ifndef MALL_TEST_EDITION_METATYPE
#define MALL_TEST_EDITION_METATYPE
// Makes the edition usable as a test data column: popup_data stores it and popup fetches it by
// this type. The macro specializes a Qt template, so it has to stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(Kit::Bundle::Edition)
#endif

namespace {

// The id is a QVariant so that a test can mix numeric and text ids in one list. The default name
// and type 1 describe a prize that the grid shows; tests pass other values to get one that is left
// out.
std::shared_ptr<RotaryPrizeModel> prize(const QVariant &id, const QString &name = QStringLiteral("奖品"),
                                        const QVariant &type = 1)
{
    auto p = std::make_shared<RotaryPrizeModel>();
    p->Id = id;
    p->name = name;
    p->type = type;
    return p;
}

} // namespace

// Follows a spin through plain functions without a window. sectorBounds cuts the wheel into ranges
// of degrees, sectorTable gives them to prizes, landingAngle picks a stop within a range,
// targetRotation turns that into radians with full turns added, and pointUnderPointer maps the
// result back to a degree on the wheel. The remaining tests cover the popup, the prize grid and
// the scrolling winner list.
class tst_RotaryRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The random source is shared by the process, so it is reseeded after each test and no fixed
    // sequence carries over.
    void cleanup() { Kit::Random::reseedFromSystem(); }
    void sectors_data();
    void sectors();
    void tableFollowsPrizesAndMatchesIdsByValue();
    void landingAngleStaysInTheSector_data();
    void landingAngleStaysInTheSector();
    void narrowSectorsLandOnTheirMiddle_data();
    void narrowSectorsLandOnTheirMiddle();
    void targetInSinglePrecision();
    void twoSpinsTurnTenTurnsPlusTheDifference();
    void popup_data();
    void popup();
    void gridRows_data();
    void gridRows();
    void gridSkipsUnshownPrizes();
    void winnerListScrolls_data();
    void winnerListScrolls();
};

void tst_RotaryRules::sectors_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<SectorBounds>>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<SectorBounds>("last");
    // Each sector is 360 / 8 = 45 degrees wide and loses a margin of 8 at both ends: sector 0 is 0
    // + 8 to 45 - 8, giving 8 to 37, and sector 7 is 315 + 8 to 360 - 8, giving 323 to 352.
    QTest::newRow("8") << 8 << QList<SectorBounds> { { 8, 37 }, { 53, 82 }, { 98, 127 } } << 8 << SectorBounds { 323, 352 };
    // 360 div 7 = 51: the last sector ends at 357, the three degrees left lie after it.
    QTest::newRow("7") << 7 << QList<SectorBounds> { { 8, 43 }, { 59, 94 } } << 7 << SectorBounds { 314, 349 };
    // Zero and negative counts must give an empty table before any division by the count takes
    // place.
    QTest::newRow("0") << 0 << QList<SectorBounds> {} << 0 << SectorBounds {};
    QTest::newRow("negative") << -3 << QList<SectorBounds> {} << 0 << SectorBounds {};
    // step 16: margins leave an empty range.
    QTest::newRow("22") << 22 << QList<SectorBounds> { { 8, 8 }, { 24, 24 } } << 22 << SectorBounds { 344, 344 };
    // step 15: the range is inverted.
    QTest::newRow("24") << 24 << QList<SectorBounds> { { 8, 7 }, { 23, 22 } } << 24 << SectorBounds { 353, 352 };
}

void tst_RotaryRules::sectors()
{
    QFETCH(int, n);
    QFETCH(QList<SectorBounds>, first);
    QFETCH(int, count);
    const QList<SectorBounds> table = RotaryRules::sectorBounds(n);
    QCOMPARE(table.size(), count);
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(table.at(i), first.at(i));
    // An empty table has no last element, and calling last() on it is not allowed, so the rows for
    // 0 and -3 stop at the size check.
    if (count > 0)
        QTEST(table.last(), "last");
}

void tst_RotaryRules::tableFollowsPrizesAndMatchesIdsByValue()
{
    // Eight sectors, five prizes: only positions with a prize get an entry.
    const QList<std::shared_ptr<RotaryPrizeModel>> prizes { prize(101), prize(QStringLiteral("102")), prize(103),
                                                            prize(104), prize(105) };
    const auto table = RotaryRules::sectorTable(8, prizes);
    QCOMPARE(table.size(), 5);
    // The id was stored as the number 103 and is looked up as text; the next lookup does the
    // reverse with 102. Server fields can thus differ in type without losing the prize. Position
    // decides the range: 103 is third, so it owns 98 to 127.
    const auto *third = RotaryRules::findSector(table, QStringLiteral("103"));
    QVERIFY(third);
    QCOMPARE(third->bounds, (SectorBounds { 98, 127 }));
    const auto *second = RotaryRules::findSector(table, 102);
    QVERIFY(second);
    QCOMPARE(second->bounds, (SectorBounds { 53, 82 }));
    QVERIFY(!RotaryRules::findSector(table, 999));
    QVERIFY(!RotaryRules::findSector(table, QVariant()));
    // More prizes than sectors: the extra ones own nothing.
    QCOMPARE(RotaryRules::sectorTable(2, prizes).size(), 2);
    QVERIFY(RotaryRules::sectorTable(0, prizes).isEmpty());
}

void tst_RotaryRules::landingAngleStaysInTheSector_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("angle");
    // The angle is 360 - max + r % (max - min). For 98 to 127 it starts at 360 - 127 = 233 and has
    // 29 possible values: r = 28 gives 261, and r = 29 wraps to 233 again.
    QTest::newRow("r 0") << 98 << 127 << 0 << 233;
    QTest::newRow("r max-min-1") << 98 << 127 << 28 << 261;
    QTest::newRow("r max-min wraps") << 98 << 127 << 29 << 233;
    QTest::newRow("large r") << 98 << 127 << Kit::Random::max << 233 + Kit::Random::max % 29;
    QTest::newRow("first sector") << 8 << 37 << 5 << 328;
}

void tst_RotaryRules::landingAngleStaysInTheSector()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, r);
    const int a = RotaryRules::landingAngle({ min, max }, r);
    QTEST(a, "angle");
    QVERIFY(a >= 360 - max);
    QVERIFY(a <= 360 - min - 1);
    // The pointer stops inside (min, max] of the unturned wheel.
    const double under = RotaryRules::pointUnderPointer(RotaryRules::targetRotation(a));
    // A wheel turned by a has the point 360 - a under the pointer: 233 gives 127 and 261 gives 99.
    // That is why max can be reached and min cannot. The tolerance of 1e-3 absorbs rounding on the
    // way through radians.
    QVERIFY2(under > min - 1e-3 && under <= max + 1e-3, qPrintable(QString::number(under)));
}

void tst_RotaryRules::narrowSectorsLandOnTheirMiddle_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("22") << 22;
    QTest::newRow("24") << 24;
    // The step is 1 degree here and, with 400 sectors, integer division makes it 0. Both are far
    // narrower than the two margins of 8, so the usable range is inverted.
    QTest::newRow("360") << 360;
    QTest::newRow("400") << 400;
}

void tst_RotaryRules::narrowSectorsLandOnTheirMiddle()
{
    QFETCH(int, n);
    const int step = 360 / n;
    const QList<SectorBounds> table = RotaryRules::sectorBounds(n);
    // Samples sectors across the wheel instead of trying each one. With 360 entries the stride is
    // 51; qMax keeps it at 1 or more, without which a short table would loop forever.
    for (int i = 0; i < table.size(); i += qMax(1, table.size() / 7)) {
        // With 22 sectors max - min is 0, and a remainder by 0 is undefined, so the random number
        // must not be used in the usual way. Sector 0 is 8 to 8 and the stop is 8, the middle of
        // its 16 degrees.
        const int a = RotaryRules::landingAngle(table.at(i), 12345);
        const double under = RotaryRules::pointUnderPointer(RotaryRules::targetRotation(a));
        // Within the sector [i·step, (i + 1)·step].
        QVERIFY2(under >= i * step - 1e-3 && under <= (i + 1) * step + 1e-3,
                 qPrintable(QStringLiteral("sector %1: %2").arg(i).arg(under)));
    }
}

void tst_RotaryRules::targetInSinglePrecision()
{
    // The 2160 degrees are six full turns. They are added to the angle in float and the sum is
    // then scaled in double; the expected value is built in the same order so that rounding
    // agrees.
    QCOMPARE(RotaryRules::targetRotation(233), double(233.0f + 2160.0f) * 3.141592653589793 / 180.0);
    QCOMPARE(RotaryRules::targetRotation(0), 2160.0 * 3.141592653589793 / 180.0);
}

void tst_RotaryRules::twoSpinsTurnTenTurnsPlusTheDifference()
{
    float startValue = 0;
    const float end1 = float(RotaryRules::targetRotation(240));
    QCOMPARE(double(end1 - startValue), double(end1)); // first spin: six turns plus a
    QVERIFY(qAbs(double(end1) - (6 * 2 * M_PI + 240 * M_PI / 180)) < 1e-4);
    // The new start is the old end minus ten turns: six turns plus 240 degrees becomes minus four
    // turns plus 240. The wheel looks the same at both values, so the next spin begins without a
    // jump.
    startValue = RotaryRules::nextStartValue(end1);
    const float end2 = float(RotaryRules::targetRotation(300));
    const double turned = double(end2) - double(startValue);
    // The second end is six turns plus 300 degrees. Measured from minus four turns plus 240, that
    // is ten turns plus 60 degrees; the tolerance allows for float storage.
    QVERIFY(qAbs(turned - (10 * 2 * M_PI + (300 - 240) * M_PI / 180)) < 1e-4);
    QVERIFY(qAbs(RotaryRules::pointUnderPointer(end2) - 60) < 1e-3);
}

void tst_RotaryRules::popup_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("share");
    QTest::addColumn<bool>("covered");
    const auto T = Edition::Tovima;
    QTest::newRow("1 no prize") << "1" << QVariant(0) << QVariant() << T << "xxcy" << "" << false << false;
    QTest::newRow("1 goods") << "1" << QVariant(1) << QVariant(1) << T << "jp" << "" << true << true;
    QTest::newRow("1 cash tovima") << "1" << QVariant(2) << QVariant(12.5) << T << "hb" << "￥12.50" << true << false;
    // 0.29 times 100 is slightly below 29 in binary floating point, so cutting it to whole fen
    // would show 0.28. The kind and amount also arrive as text here and must be read like numbers.
    QTest::newRow("1 cash lunebra, fen exact") << "1" << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("0.29"))
                                    << Edition::Lunebra << "LNBhb" << "￥0.29" << true << false;
    QTest::newRow("1 points q7r2") << "1" << QVariant(3) << QVariant(50) << Edition::Q7R2 << "q7r2_hljf" << "50" << false << false;
    QTest::newRow("1 coupon q7r2") << "1" << QVariant(4) << QVariant(10) << Edition::Q7R2 << "q7r2_yhq" << "10" << false << false;
    QTest::newRow("1 coupon velhar") << "1" << QVariant(4) << QVariant(5) << Edition::Velhar << "velhar_yhq" << "5" << false << false;
    // Without an edition there is no picture to choose, yet the amount and the share button still
    // follow from the prize kind.
    QTest::newRow("1 cash no edition") << "1" << QVariant(2) << QVariant(3) << Edition::None << "" << "￥3.00" << true << false;
    QTest::newRow("1 points no edition") << "1" << QVariant(3) << QVariant(8) << Edition::None << "" << "8" << false << false;
    QTest::newRow("1 kind 5") << "1" << QVariant(5) << QVariant(1) << T << "" << "" << false << false;
    QTest::newRow("1 no kind") << "1" << QVariant() << QVariant(1) << T << "" << "" << false << false;
    // The prize fields hold cash worth 1, but status 2 decides first: no amount and no share
    // button. Kind and value count for status 1 alone.
    QTest::newRow("2 none left") << "2" << QVariant(2) << QVariant(1) << T << "csyw" << "" << false << false;
    QTest::newRow("3 too few points") << "3" << QVariant() << QVariant() << Edition::Velhar << "jfbg" << "" << false << false;
    QTest::newRow("other status") << "9" << QVariant(2) << QVariant(1) << T << "" << "" << false << false;
    QTest::newRow("no status") << "" << QVariant(2) << QVariant(1) << T << "" << "" << false << false;
}

void tst_RotaryRules::popup()
{
    QFETCH(QString, status);
    QFETCH(QVariant, type);
    QFETCH(QVariant, value);
    QFETCH(Edition, edition);
    const RotaryRules::RewardPopup popup = RotaryRules::rewardPopup(status, type, value, edition);
    QTEST(popup.picture, "picture");
    QTEST(popup.text, "text");
    QTEST(popup.shareButton, "share");
    QTEST(popup.coveredByPrize, "covered");
}

void tst_RotaryRules::gridRows_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("rows");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("7") << 7 << 3;
    QTest::newRow("9") << 9 << 3;
}

void tst_RotaryRules::gridRows()
{
    QFETCH(int, shown);
    QFETCH(int, rows);
    QCOMPARE(RotaryRules::gridRows(shown), rows);
    const double c = 115;
    const double height = RotaryRules::gridHeight(rows, c);
    // With gaps of 5 between rows, no rows would give 0 - 5 = -5 by the plain formula, which is
    // not a valid height.
    QVERIFY(height >= 0);
    // The last shown prize's cell lies inside the grid.
    if (shown > 0) {
        const int k = shown - 1;
        // For 7 prizes, k is 6 and its row is 2: 120 * 2 + 115 = 355. Three rows of 115 with two
        // gaps of 5 are also 355, so the last cell just fits.
        QVERIFY((c + 5) * (k / 3) + c <= height + 1e-9);
    }
}

void tst_RotaryRules::gridSkipsUnshownPrizes()
{
    QVERIFY(RotaryRules::shownInGrid(*prize(1)));
    QVERIFY(!RotaryRules::shownInGrid(*prize(2, QStringLiteral("谢谢参与"))));
    QVERIFY(!RotaryRules::shownInGrid(*prize(3, QStringLiteral("神秘奖"), QVariant())));
    // Type 0 is a value and keeps the prize in the grid, while the prize above with no type at all
    // is left out. Testing the type for truth would confuse the two.
    QVERIFY(RotaryRules::shownInGrid(*prize(4, QStringLiteral("积分"), 0)));
}

void tst_RotaryRules::winnerListScrolls_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ticksToStartOver"); // 0: never moves
    QTest::newRow("10 rows still") << 10 << 0;
    // A list of more than ten rows starts over after 20 points per row: 11 rows give 220 and 30
    // rows give 600.
    QTest::newRow("11 rows back at 220") << 11 << 220;
    QTest::newRow("30 rows back at 600") << 30 << 600;
}

void tst_RotaryRules::winnerListScrolls()
{
    QFETCH(int, rows);
    QFETCH(int, ticksToStartOver);
    double high = 0;
    if (ticksToStartOver == 0) {
        const auto tick = RotaryRules::scrollTick(high, rows);
        QVERIFY(!tick.moves);
        QCOMPARE(tick.high, 0.0);
        return;
    }
    // scrollTick keeps no state, so the position goes in and comes back with each call. For 11
    // rows this loop covers positions 1 to 219; the tick after it yields 0, and 220 itself is
    // never returned.
    for (int i = 1; i < ticksToStartOver; ++i) {
        const auto tick = RotaryRules::scrollTick(high, rows);
        QVERIFY(tick.moves);
        QVERIFY(!tick.startsOver);
        QCOMPARE(tick.high, double(i));
        high = tick.high;
    }
    const auto last = RotaryRules::scrollTick(high, rows);
    QVERIFY(last.startsOver);
    QCOMPARE(last.high, 0.0);
}

MALL_TEST_GUILESS_MAIN(tst_RotaryRules)
#include "tst_RotaryRules.moc"
