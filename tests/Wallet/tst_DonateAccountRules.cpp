// The gift account's figures: amounts exact in fen (missing ones 0.00), the notice kept for a
// null text and emptied for an empty one, and the pack count.
#include "TestMain.h"

#include "Wallet/DonateAccountRules.h"

#include <QTest>

// Checks the texts DonateAccountRules makes from a server reply, with no page or sandbox involved.
// Maps go through fromData() and single values through packCount(); the data rows cover the types
// and gaps a reply can bring.
class tst_DonateAccountRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figures();
    void notice_data();
    void notice();
    void packCount_data();
    void packCount();
};

void tst_DonateAccountRules::figures()
{
    // The three amounts come as text, integer and double on purpose. 131072.01 also catches single
    // precision, where the nearest value is 131072.015625 and would print as 131072.02.
    const DonateAccountRules shown = DonateAccountRules::fromData({ { "giving_amount", "131072.01" },
                                                                    { "used_limit", 8 },
                                                                    { "cumulative_amount", 27.5 } });
    QCOMPARE(shown.balanceText, QStringLiteral("￥131072.01"));
    QCOMPARE(shown.canDepositText, QStringLiteral("可用提现额度（元）\n8.00"));
    // The map has no amount for this figure; the 8 under used_limit feeds canDepositText only.
    QCOMPARE(shown.usedText, QStringLiteral("使用（元）\n0.00"));
    QCOMPARE(shown.allText, QStringLiteral("累计获赠（元）\n27.50"));
}

void tst_DonateAccountRules::notice_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QVariantMap { { "giving_text", "提现须知" } } << true << "提现须知";
    QTest::newRow("empty: emptied") << QVariantMap { { "giving_text", "" } } << true << "";
    // A QVariant holding nullptr stands for a JSON null: the key is there, but the notice must
    // stay unset just as for a missing key.
    QTest::newRow("null: kept") << QVariantMap { { "giving_text", QVariant::fromValue(nullptr) } } << false << "";
    QTest::newRow("missing: kept") << QVariantMap() << false << "";
}

void tst_DonateAccountRules::notice()
{
    QFETCH(QVariantMap, data);
    QFETCH(bool, changes);
    const DonateAccountRules shown = DonateAccountRules::fromData(data);
    QCOMPARE(shown.notice.has_value(), changes);
    // An unset optional must not be dereferenced, so the text is compared only where one is
    // expected.
    if (changes)
        QTEST(*shown.notice, "text");
}

void tst_DonateAccountRules::packCount_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QVariant(13) << "13个";
    QTest::newRow("text") << QVariant("4") << "4个";
    // Cut, not rounded: 2.9 gives 2.
    QTest::newRow("fraction dropped") << QVariant(2.9) << "2个";
    QTest::newRow("missing") << QVariant() << "0个";
    QTest::newRow("not numeric") << QVariant("many") << "0个";
    // 1e12 is beyond a 32-bit int, whose maximum is 2147483647, and counts as 0 instead of
    // wrapping.
    QTest::newRow("out of range") << QVariant(1e12) << "0个";
}

void tst_DonateAccountRules::packCount()
{
    QFETCH(QVariant, count);
    QTEST(DonateAccountRules::packCount(count), "text");
}

MALL_TEST_MAIN(tst_DonateAccountRules)
#include "tst_DonateAccountRules.moc"
