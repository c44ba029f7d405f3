/*
 * Feeds amounts on and next to both limits through GoodsStageRules and checks which row may be
 * chosen, which picture it shows, and whether the floor and the full range are met. Each table
 * hands its amount over as a QVariant, and Money::fromVariant turns it into the value the rules
 * get. Null, unreadable and negative amounts take the same path.
 */
#include "TestMain.h"

#include "GoodsDetail/GoodsStageRules.h"

#include <QtTest>

// The installment limits: 600.00 to 20,000.00, both ends in, read alike by the chooser, the
// spec sheet and the order confirmation.
class tst_GoodsStageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choiceRules_data();
    void choiceRules();
    void limits_data();
    void limits();
};

void tst_GoodsStageRules::choiceRules_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<bool>("planChoosable");
    QTest::addColumn<QString>("picture");
    QTest::newRow("599.99") << QVariant(599.99) << false << "Fenqiico_checked_gray";
    QTest::newRow("600 as text") << QVariant("600.00") << true << "Fenqiico_unchecked";
    QTest::newRow("600") << QVariant(600) << true << "Fenqiico_unchecked";
    QTest::newRow("20000") << QVariant(20000) << true << "Fenqiico_unchecked";
    // Choosing needs both limits, but the grey picture follows the floor alone: 20000.01 cannot be
    // chosen and still shows the unchecked picture, while 599.99 shows the grey one.
    QTest::newRow("20000.01") << QVariant("20000.01") << false << "Fenqiico_unchecked";
    QTest::newRow("20000.50") << QVariant(20000.50) << false << "Fenqiico_unchecked";
    QTest::newRow("not a number") << QVariant("abc") << false << "Fenqiico_checked_gray";
}

void tst_GoodsStageRules::choiceRules()
{
    QFETCH(QVariant, amount);
    const auto money = Money::fromVariant(amount);
    QTEST(GoodsStageRules::canChooseRow(1, money), "planChoosable");
    // Row 0 has to stay choosable for every amount in the table, even the unreadable one; of the
    // two rows asked here, row 1 alone depends on the limits.
    QVERIFY(GoodsStageRules::canChooseRow(0, money));
    QTEST(GoodsStageRules::rowPicture(false, money), "picture");
    QCOMPARE(GoodsStageRules::rowPicture(true, money), QStringLiteral("Fenqiico_checked_red"));
}

void tst_GoodsStageRules::limits_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<bool>("floor");
    QTest::addColumn<bool>("within");
    QTest::newRow("none") << QVariant() << false << false;
    QTest::newRow("0.00") << QVariant("0.00") << false << false;
    QTest::newRow("599.99") << QVariant("599.99") << false << false;
    QTest::newRow("600.00") << QVariant("600.00") << true << true;
    QTest::newRow("600.01") << QVariant(600.01) << true << true;
    QTest::newRow("19999.99") << QVariant("19999.99") << true << true;
    QTest::newRow("20000.00") << QVariant("20000") << true << true;
    QTest::newRow("20000.01") << QVariant("20000.01") << true << false;
    // Without its sign the amount would lie between the limits, so this row fails if the sign gets
    // lost.
    QTest::newRow("negative") << QVariant("-700") << false << false;
}

void tst_GoodsStageRules::limits()
{
    QFETCH(QVariant, amount);
    const auto money = Money::fromVariant(amount);
    QTEST(GoodsStageRules::reachesFloor(money), "floor");
    QTEST(GoodsStageRules::withinLimits(money), "within");
}

MALL_TEST_GUILESS_MAIN(tst_GoodsStageRules)
#include "tst_GoodsStageRules.moc"
