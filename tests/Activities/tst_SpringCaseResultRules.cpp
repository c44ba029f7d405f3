// The coin-grab result page's threshold and the amount won.
#include "TestMain.h"

#include "Activities/Lottery/SpringCaseResultRules.h"

#include <QTest>

// Checks the result page's two plain rules, the grab threshold and the money text, on values
// alone, with no window or server. Each data table feeds the test of the same name. The threshold
// rows sit on both sides of the point where the count reaches the needed number. The amount rows
// send a raw answer value through amountWon and its result through amountText, so a slip in either
// step shows as a wrong text.
class tst_SpringCaseResultRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksForGrab_data();
    void asksForGrab();
    void amountText_data();
    void amountText();
};

void tst_SpringCaseResultRules::asksForGrab_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("validNum");
    QTest::addColumn<bool>("asks");
    QTest::newRow("4 of 5") << qint64(4) << qint64(5) << false;
    QTest::newRow("5 of 5") << qint64(5) << qint64(5) << true;
    QTest::newRow("6 of 5") << qint64(6) << qint64(5) << true;
    // Zero needed is already met by zero caught, because an equal count is enough to ask.
    QTest::newRow("0 of 0") << qint64(0) << qint64(0) << true;
}

void tst_SpringCaseResultRules::asksForGrab()
{
    QFETCH(qint64, count);
    QFETCH(qint64, validNum);
    QFETCH(bool, asks);
    QCOMPARE(SpringCaseResultRules::asksForGrab(count, validNum), asks);
}

void tst_SpringCaseResultRules::amountText_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << QVariant(1.5) << "￥1.50";
    QTest::newRow("0.1 exact") << QVariant(0.1) << "￥0.10";
    QTest::newRow("text 2.35") << QVariant(QStringLiteral("2.35")) << "￥2.35";
    QTest::newRow("whole 8") << QVariant(8) << "￥8.00";
    // A missing value and a text that is no number both become zero, so the label still shows an
    // amount.
    QTest::newRow("missing") << QVariant() << "￥0.00";
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << "￥0.00";
}

void tst_SpringCaseResultRules::amountText()
{
    QFETCH(QVariant, result);
    QFETCH(QString, text);
    QCOMPARE(SpringCaseResultRules::amountText(SpringCaseResultRules::amountWon(result)), text);
}

MALL_TEST_GUILESS_MAIN(tst_SpringCaseResultRules)
#include "tst_SpringCaseResultRules.moc"
