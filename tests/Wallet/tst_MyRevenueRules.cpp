// The my-income figures: sums in exact fen, "暂无收入" exactly for a zero usable sum, amounts as
// numbers or numeric texts, missing or unreadable ones as 0.
#include "TestMain.h"

#include "Wallet/MyRevenueRules.h"

#include <QTest>

// These tests hand MyRevenueRules::texts() a map shaped like the income data and compare the
// finished texts, with no page or server involved. usable() varies the two usable amounts, and
// singleAmountsAndSums() covers the cumulative, used and frozen ones.
class tst_MyRevenueRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usable_data();
    void usable();
    void singleAmountsAndSums();
};

void tst_MyRevenueRules::usable_data()
{
    QTest::addColumn<QVariant>("revenue");
    QTest::addColumn<QVariant>("subsidy");
    QTest::addColumn<QString>("usable");
    QTest::addColumn<QString>("revenueText");
    QTest::addColumn<QString>("subsidyText");
    QTest::newRow("both 0") << QVariant(0) << QVariant(0) << "暂无收入" << "0.00" << "0.00";
    QTest::newRow("both missing") << QVariant() << QVariant() << "暂无收入" << "0.00" << "0.00";
    QTest::newRow("exact sum") << QVariant(3.5) << QVariant(1.25) << "4.75" << "3.50" << "1.25";
    // Added as floating numbers the sum would be 0.30000000000000004.
    QTest::newRow("tenths add exactly") << QVariant(0.1) << QVariant(0.2) << "0.30" << "0.10" << "0.20";
    QTest::newRow("texts") << QVariant("12.30") << QVariant("0.70") << "13.00" << "12.30" << "0.70";
    QTest::newRow("a text that is no number: 0") << QVariant("abc") << QVariant(2) << "2.00" << "0.00" << "2.00";
    // The wording replaces the sum alone. The two parts keep their own figures, -1.50 and 1.50,
    // although together they make 0.
    QTest::newRow("cancelling to 0") << QVariant(-1.5) << QVariant(1.5) << "暂无收入" << "-1.50" << "1.50";
    // The smallest amount above zero must still appear as a figure and not as "暂无收入".
    QTest::newRow("one fen") << QVariant(0.01) << QVariant() << "0.01" << "0.01" << "0.00";
}

void tst_MyRevenueRules::usable()
{
    QFETCH(QVariant, revenue);
    QFETCH(QVariant, subsidy);
    QFETCH(QString, usable);
    QFETCH(QString, revenueText);
    QFETCH(QString, subsidyText);
    QVariantMap data;
    // An invalid QVariant stands for a missing amount: its key is left out of the map altogether
    // and not inserted with an empty value.
    if (revenue.isValid())
        data.insert(QStringLiteral("usableIncome"), revenue);
    if (subsidy.isValid())
        data.insert(QStringLiteral("usableCommission"), subsidy);
    const MyRevenueRules::Texts t = MyRevenueRules::texts(data);
    QCOMPARE(t.usable, usable);
    QCOMPARE(t.usableRevenue, revenueText);
    QCOMPARE(t.usableSubsidy, subsidyText);
}

void tst_MyRevenueRules::singleAmountsAndSums()
{
    // The pairs mix numbers with text on purpose: 100.1 and "0.2" must give 100.30, and 7 with
    // 0.05 must give 7.05.
    const QVariantMap data{ { QStringLiteral("cumulativeIncome"), 100.1 },
                            { QStringLiteral("cumulativeCommission"), QStringLiteral("0.2") },
                            { QStringLiteral("usedIncome"), 7 },
                            { QStringLiteral("usedCommission"), 0.05 },
                            { QStringLiteral("frozenIncome"), 1.2 },
                            { QStringLiteral("frozenCommission"), QVariantList{ 1 } } };
    const MyRevenueRules::Texts t = MyRevenueRules::texts(data);
    QCOMPARE(t.cumulative, QStringLiteral("100.30"));
    QCOMPARE(t.used, QStringLiteral("7.05"));
    // The settled texts are the two used amounts shown singly, the same 7 and 0.05 that the line
    // for used adds up.
    QCOMPARE(t.settledRevenue, QStringLiteral("7.00"));
    QCOMPARE(t.settledSubsidy, QStringLiteral("0.05"));
    QCOMPARE(t.unsettledRevenue, QStringLiteral("1.20"));
    // A list is no amount.
    QCOMPARE(t.unsettledSubsidy, QStringLiteral("0.00"));
}

MALL_TEST_MAIN(tst_MyRevenueRules)
#include "tst_MyRevenueRules.moc"
