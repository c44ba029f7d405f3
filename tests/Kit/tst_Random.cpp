/*
 * Checks Kit::Random through its static calls: a seed fixes the sequence, raw values lie from 0 to
 * Random::max, and bounded() draws from a half-open range. The generator is shared state, so the
 * tests seed it before drawing and cleanup() undoes that afterwards.
 */
#include "Kit/Random.h"
#include "TestMain.h"

#include <QSet>
#include <limits>
#include <QtTest>

using Kit::Random;

class tst_Random : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after a test function and after a data row, so a fixed seed does not carry
    // over.
    void cleanup() { Random::reseedFromSystem(); }
    void sameSeedSameSequence();
    void valuesStayInRange();
    void boundedRanges_data();
    void boundedRanges();
};

void tst_Random::sameSeedSameSequence()
{
    Random::seed(20261218);
    QList<int> first;
    for (int i = 0; i < 50; ++i)
        first.append(Random::rand());
    Random::seed(20261218);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(Random::rand(), first.at(i));
    Random::seed(7);
    QList<int> other;
    for (int i = 0; i < 50; ++i)
        other.append(Random::rand());
    QVERIFY(other != first);
    // Not stuck on one value.
    QVERIFY(QSet<int>(first.begin(), first.end()).size() > 40);
}

void tst_Random::valuesStayInRange()
{
    Random::seed(1);
    bool sawHighHalf = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::rand();
        QVERIFY(value >= 0);
        QVERIFY(value <= Random::max);
        sawHighHalf = sawHighHalf || value > Random::max / 2;
    }
    QVERIFY(sawHighHalf);
}

void tst_Random::boundedRanges_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("a die") << 1 << 7;
    QTest::newRow("one value") << 5 << 6;
    // With no value to draw, low itself is the expected answer, here and for the inverted row
    // below.
    QTest::newRow("empty") << 9 << 9;
    QTest::newRow("inverted") << 9 << 3;
    QTest::newRow("negative") << -30 << -10;
    QTest::newRow("whole int range") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max();
}

void tst_Random::boundedRanges()
{
    QFETCH(int, low);
    QFETCH(int, high);
    Random::seed(99);
    QSet<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int value = Random::bounded(low, high);
        if (high <= low) {
            QCOMPARE(value, low);
            continue;
        }
        QVERIFY(value >= low);
        QVERIFY(value < high);
        seen.insert(value);
    }
    // Only the die row is 6 wide (7 - 1), and its 500 draws must hit 1 to 6. qint64 keeps the
    // width of the whole int range from overflowing.
    if (qint64(high) - low == 6)
        QCOMPARE(seen.size(), 6);
}

MALL_TEST_GUILESS_MAIN(tst_Random)
#include "tst_Random.moc"
