// The older grab page's rules: the grab button by event state, the ticker's steps and the rows
// and rules of the event reply, odd replies included.
#include "TestMain.h"

#include "Wallet/CaseDoughRules.h"

#include <QTest>

using namespace CaseDoughRules;

// Checks the rules behind the older grab page as plain function calls, with no page, clock or
// network. Qt Test pairs a slot with its _data slot by name, calls the _data slot first and then
// runs the test once for each row it added. Inputs are read with QFETCH, and QTEST compares a
// result with the column it names, so a renamed column must change in both slots. The tests share
// no state and can run in any order.
class tst_CaseDoughRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonByState_data();
    void buttonByState();
    void tickerSteps_data();
    void tickerSteps();
    void latestGrabs_data();
    void latestGrabs();
    void rules_data();
    void rules();
};

void tst_CaseDoughRules::buttonByState_data()
{
    QTest::addColumn<int>("isRob");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<bool>("grabs");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<bool>("soldOut");
    // A plain literal can fill a QString column because Qt Test converts it. Other values must
    // match the column type exactly, which is why the QVariant columns further down wrap their
    // values in QVariant.
    QTest::newRow("0 grab") << 0 << true << "btn_type0.png" << "" << true << false << false;
    QTest::newRow("1 grabbed") << 1 << false << "" << "btn_type1.png" << false << false << false;
    QTest::newRow("2 sold out: banner too") << 2 << false << "" << "btn_type2.png" << false << false << true;
    QTest::newRow("3") << 3 << false << "" << "btn_type3.png" << false << false << false;
    QTest::newRow("4 dimmed default") << 4 << false << "" << "" << false << false << false;
    QTest::newRow("5 not yet open") << 5 << true << "btn_type5.png" << "" << false << true << false;
    QTest::newRow("6 over") << 6 << false << "" << "btn_type6.png" << false << false << false;
    // A state outside the known ones, even a negative one, still gives an enabled button, but one
    // with no picture that neither grabs nor alerts.
    QTest::newRow("7 enabled, inert") << 7 << true << "" << "" << false << false << false;
    QTest::newRow("-1 enabled, inert") << -1 << true << "" << "" << false << false << false;
}

void tst_CaseDoughRules::buttonByState()
{
    QFETCH(int, isRob);
    const Button b = button(isRob);
    QTEST(b.enabled, "enabled");
    QTEST(b.normalPicture, "normal");
    QTEST(b.disabledPicture, "disabled");
    QTEST(b.grabs, "grabs");
    QTEST(b.alerts, "alerts");
    QTEST(b.soldOutBanner, "soldOut");
}

void tst_CaseDoughRules::tickerSteps_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<double>("contentHeight");
    QTest::addColumn<int>("next");
    QTest::addColumn<double>("offset");
    // Three rows are 36 points: the 36th step shows the last line's end, the 37th the top.
    QTest::newRow("first step") << 0 << 36.0 << 1 << 1.0;
    // The counter goes up by one and is kept while it does not exceed the content height: 35
    // becomes 36, which equals 36.0 and stays, while 36 becomes 37 and falls back to 0.
    QTest::newRow("36th step") << 35 << 36.0 << 36 << 36.0;
    QTest::newRow("37th step: back to the top") << 36 << 36.0 << 0 << 0.0;
    // With no rows the first step already exceeds the height, 1 against 0.0, so the counter stays
    // at 0.
    QTest::newRow("no rows") << 0 << 0.0 << 0 << 0.0;
    // A counter from a page with more rows, on one with fewer: at once to the top.
    QTest::newRow("counter past a shorter list") << 100 << 36.0 << 0 << 0.0;
}

void tst_CaseDoughRules::tickerSteps()
{
    QFETCH(int, counter);
    QFETCH(double, contentHeight);
    const TickerStep step = tick(counter, contentHeight);
    QTEST(step.counter, "next");
    QTEST(step.offset, "offset");
}

void tst_CaseDoughRules::latestGrabs_data()
{
    QTest::addColumn<QVariant>("logList");
    QTest::addColumn<QStringList>("rows");
    const QVariantMap a{ { QStringLiteral("name"), QStringLiteral("小李") }, { QStringLiteral("amount"), 1.28 } };
    const QVariantMap text{ { QStringLiteral("name"), QStringLiteral("王") }, { QStringLiteral("amount"), QStringLiteral("2") } };
    const QVariantMap odd{ { QStringLiteral("name"), 5 }, { QStringLiteral("amount"), QStringLiteral("x") } };
    QTest::newRow("in order") << QVariant(QVariantList{ a, text }) << QStringList{ "小李 抢兑￥1.28元", "王 抢兑￥2.00元" };
    QTest::newRow("missing") << QVariant() << QStringList();
    QTest::newRow("an object, not a list") << QVariant(a) << QStringList();
    // The text looks like a JSON list but is not parsed: a string gives no rows.
    QTest::newRow("a text") << QVariant(QStringLiteral("[]")) << QStringList();
    QTest::newRow("elements that are no object left out")
        << QVariant(QVariantList{ 3, a, QStringLiteral("b") }) << QStringList{ "小李 抢兑￥1.28元" };
    // Wrong fields do not drop the row. The number 5 as a name becomes an empty name and "x"
    // becomes 0.00, so the expected text starts with the space that the test puts between name and
    // amount.
    QTest::newRow("fields of the wrong kind") << QVariant(QVariantList{ odd }) << QStringList{ " 抢兑￥0.00元" };
}

void tst_CaseDoughRules::latestGrabs()
{
    QFETCH(QVariant, logList);
    QStringList shown;
    // The namespace must be written out: inside this class the plain name finds the test slot,
    // which hides the function.
    for (const LatestGrab &row : CaseDoughRules::latestGrabs(logList))
        shown << row.name + u' ' + amountText(row.amount);
    QTEST(shown, "rows");
}

void tst_CaseDoughRules::rules_data()
{
    QTest::addColumn<QVariant>("rules");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QVariant(QStringLiteral("规则")) << "规则";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("missing") << QVariant() << "";
    // A number is not turned into text: 12 gives an empty text, not "12".
    QTest::newRow("a number") << QVariant(12) << "";
    QTest::newRow("a list") << QVariant(QVariantList{ QStringLiteral("a") }) << "";
}

void tst_CaseDoughRules::rules()
{
    QFETCH(QVariant, rules);
    QTEST(rulesText(rules), "text");
}

MALL_TEST_MAIN(tst_CaseDoughRules)
#include "tst_CaseDoughRules.moc"
