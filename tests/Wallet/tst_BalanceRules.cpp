// The balance page's figures: the wallet reply read exactly, the ring's slices and the texts.
#include "TestMain.h"

#include "Wallet/BalanceRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Feeds BalanceRules plain values and compares what it computes, with no page or server involved.
// One path passes amounts in fen to sliceDegrees() and checks the angles. The other turns JSON
// text into a map here, hands it to fromData() and reads back the sources and the three label
// texts. Text that does not parse as JSON would arrive as an empty map, not as an error.
QVariantMap balanceData(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

} // namespace

class tst_BalanceRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slices_data();
    void slices();
    void readsTheReply_data();
    void readsTheReply();
};

void tst_BalanceRules::slices_data()
{
    QTest::addColumn<QList<qint64>>("fen");
    QTest::addColumn<qint64>("balanceFen");
    QTest::addColumn<QList<double>>("degrees");
    // Each slice is amount / balance * 360: 5000 / 10000 gives 180 degrees. A source of 0 keeps
    // its entry, so positions still match the sources.
    QTest::newRow("100 = 50, 30, 20, 0") << QList<qint64> { 5000, 3000, 2000, 0 } << qint64(10000)
                                         << QList<double> { 180, 108, 72, 0 };
    // The four amounts add up to 12850, so the slices fill the circle; the first is about 237.29
    // degrees.
    QTest::newRow("the seeded seller") << QList<qint64> { 8470, 3000, 500, 880 } << qint64(12850)
                                       << QList<double> { 8470 * 360.0 / 12850, 3000 * 360.0 / 12850, 500 * 360.0 / 12850,
                                                          880 * 360.0 / 12850 };
    QTest::newRow("balance 0: no slices") << QList<qint64> { 0, 0, 0, 0 } << qint64(0) << QList<double>();
    // The divisor is the balance, not the sum of the sources: with a balance of 0 the list is
    // empty even though one source holds 100 fen.
    QTest::newRow("balance 0 with sources: no slices") << QList<qint64> { 100, 0, 0, 0 } << qint64(0) << QList<double>();
    QTest::newRow("one fen of one yuan") << QList<qint64> { 1, 99, 0, 0 } << qint64(100) << QList<double> { 3.6, 356.4, 0, 0 };
}

void tst_BalanceRules::slices()
{
    QFETCH(QList<qint64>, fen);
    QFETCH(qint64, balanceFen);
    QFETCH(QList<double>, degrees);
    QList<Money> amounts;
    for (const qint64 f : fen)
        amounts.append(Money::fromFen(f));
    const QList<double> got = BalanceRules::sliceDegrees(amounts, Money::fromFen(balanceFen));
    // Checked before the loop, which indexes the expected list by the size of the computed one.
    QCOMPARE(got.size(), degrees.size());
    // An absolute tolerance, because a relative comparison is of no use for the slices that are
    // expected to be 0.
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got.at(i) - degrees.at(i)) < 1e-9, qPrintable(QString::number(got.at(i))));
}

void tst_BalanceRules::readsTheReply_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("labels");
    // The first three sources and the red packet use different wording before the amount.
    // no_ettlement feeds the unsettled text and used_balance the used text; 3.5 is padded to 3.50.
    QTest::newRow("numbers") << QByteArray(R"({"balance_amount":100,"revenue_amount":50,"subsidies_amount":30,)"
                                           R"("giving_amount":20,"red_amount":0,"no_ettlement":3.5,"used_balance":1.25})")
                             << QStringList { "可使用￥50.00", "可使用￥30.00", "可使用￥20.00", "可用余额￥0.00" }
                             << QStringList { "可用余额（元）\n100.00", "未结算（元）：3.50", "已使用（元）：1.25" };
    // Amounts sent as text read like numbers, with or without decimals: "30" becomes 30.00 and
    // "8.8" becomes 8.80. The two absent keys read as 0.00.
    QTest::newRow("numeric texts") << QByteArray(R"({"balance_amount":"128.50","revenue_amount":"84.70","subsidies_amount":"30",)"
                                                 R"("giving_amount":"5.00","red_amount":"8.8"})")
                                   << QStringList { "可使用￥84.70", "可使用￥30.00", "可使用￥5.00", "可用余额￥8.80" }
                                   << QStringList { "可用余额（元）\n128.50", "未结算（元）：0.00", "已使用（元）：0.00" };
    QTest::newRow("missing, null and junk read as 0") << QByteArray(R"({"balance_amount":null,"revenue_amount":"abc"})")
                                                      << QStringList { "可使用￥0.00", "可使用￥0.00", "可使用￥0.00", "可用余额￥0.00" }
                                                      << QStringList { "可用余额（元）\n0.00", "未结算（元）：0.00", "已使用（元）：0.00" };
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; passing through one, this
    // amount would turn into 16777218.
    QTest::newRow("no single-precision loss") << QByteArray(R"({"balance_amount":16777217.01,"revenue_amount":16777217.01})")
                                              << QStringList { "可使用￥16777217.01", "可使用￥0.00", "可使用￥0.00", "可用余额￥0.00" }
                                              << QStringList { "可用余额（元）\n16777217.01", "未结算（元）：0.00", "已使用（元）：0.00" };
}

void tst_BalanceRules::readsTheReply()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, labels);
    const BalanceRules rules = BalanceRules::fromData(balanceData(json));
    QStringList shownRows;
    QStringList titles;
    for (const auto &source : rules.sources()) {
        shownRows << source.amountText;
        titles << source.title;
    }
    QCOMPARE(shownRows, rows);
    // The same four titles in the same order for every row, including the one with nearly all keys
    // missing: the sources do not depend on what the reply holds.
    QCOMPARE(titles, (QStringList { "营收", "补贴", "赠送账户", "红包" }));
    QCOMPARE((QStringList { rules.canUseText(), rules.unsettledText(), rules.usedText() }), labels);
    QCOMPARE(rules.sources().at(0).color, QColor(255, 152, 19));
    QCOMPARE(rules.sources().at(3).color, QColor(255, 61, 0));
}

MALL_TEST_GUILESS_MAIN(tst_BalanceRules)
#include "tst_BalanceRules.moc"
