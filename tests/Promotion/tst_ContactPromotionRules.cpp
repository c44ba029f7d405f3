// The promoter's rank table: every "class_num" from 0 to 8, texts that are numbers and texts that
// are not, and the call address.
#include "TestMain.h"

#include "Promotion/ContactPromotionRules.h"

#include <QTest>

// Checks how a class number becomes a rank text, a medal picture name and a centring flag, and how
// a phone number becomes a call address. ranks_data lists the inputs as QVariant, since the value
// can be a number, a text or null, and ranks compares all three results for each row.
class tst_ContactPromotionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ranks_data();
    void ranks();
    void telAddress();
};

void tst_ContactPromotionRules::ranks_data()
{
    QTest::addColumn<QVariant>("classNum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("medal");
    QTest::addColumn<bool>("centred");
    // 0, 8, null and text that isn't a number share one fallback: no text and the medal of rank 2,
    // not centred. The text alone tells it from a real rank 2.
    QTest::newRow("0") << QVariant(0) << "" << "TuiGuang2" << false;
    QTest::newRow("1 centred, no medal") << QVariant(1) << "初始认证推广" << "" << true;
    QTest::newRow("2") << QVariant(2) << "铁牌推广" << "TuiGuang2" << false;
    QTest::newRow("3") << QVariant(3) << "铜牌推广" << "TuiGuang3" << false;
    QTest::newRow("4") << QVariant(4) << "银牌推广" << "TuiGuang4" << false;
    QTest::newRow("5") << QVariant(5) << "金牌推广" << "TuiGuang5" << false;
    QTest::newRow("6") << QVariant(6) << "铂金推广" << "TuiGuang6" << false;
    QTest::newRow("7") << QVariant(7) << "钻石推广" << "TuiGuang7" << false;
    QTest::newRow("8") << QVariant(8) << "" << "TuiGuang2" << false;
    // A JSON number can arrive as a double and must find the same rank as the int 7.
    QTest::newRow("7.0 from JSON") << QVariant(7.0) << "钻石推广" << "TuiGuang7" << false;
    // Digits in a text are converted, so "5" gives the same rank as 5.
    QTest::newRow("text 5") << QVariant(QStringLiteral("5")) << "金牌推广" << "TuiGuang5" << false;
    QTest::newRow("text not a number") << QVariant(QStringLiteral("金牌")) << "" << "TuiGuang2" << false;
    QTest::newRow("null") << QVariant() << "" << "TuiGuang2" << false;
}

void tst_ContactPromotionRules::ranks()
{
    QFETCH(QVariant, classNum);
    QFETCH(QString, text);
    QFETCH(QString, medal);
    QFETCH(bool, centred);
    const auto rank = ContactPromotionRules::rankFor(classNum);
    QCOMPARE(rank.text, text);
    QCOMPARE(rank.medal, medal);
    QCOMPARE(rank.centred, centred);
}

void tst_ContactPromotionRules::telAddress()
{
    QCOMPARE(ContactPromotionRules::telAddress(QStringLiteral("13800000001")), QStringLiteral("tel:13800000001"));
}

MALL_TEST_MAIN(tst_ContactPromotionRules)
#include "tst_ContactPromotionRules.moc"
