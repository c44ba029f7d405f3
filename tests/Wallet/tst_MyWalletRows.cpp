// The wallet overview's rows from the wallet reply: order, icons, exact amounts, and the
// replies that change nothing.
#include "TestMain.h"

#include "Wallet/MyWalletRows.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Turns JSON text into the kind of variant that fromReply() takes. Text that cannot be parsed, an
// empty one included, gives an invalid variant, which is how the "no reply" case is made.
QVariant walletRowsReply(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant();
}

} // namespace

// The rows are built from a reply without any page, so these tests call MyWalletRows directly.
// Amounts are first checked one by one, then a full reply is checked for order, icons and texts,
// and finally the replies that must yield no rows at all.
class tst_MyWalletRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountTexts_data();
    void amountTexts();
    void rowsInTableOrder();
    void repliesThatChangeNothing_data();
    void repliesThatChangeNothing();
};

void tst_MyWalletRows::amountTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text 8.5") << QVariant(QStringLiteral("8.5")) << false << "￥8.50";
    QTest::newRow("whole 12") << QVariant(12) << false << "￥12.00";
    QTest::newRow("0.1 exactly") << QVariant(0.1) << false << "￥0.10";
    QTest::newRow("junk") << QVariant(QStringLiteral("abc")) << false << "￥0.00";
    QTest::newRow("missing") << QVariant() << false << "￥0.00";
    // The currency sign comes first and the minus after it.
    QTest::newRow("negative") << QVariant(-3.5) << false << "￥-3.50";
    QTest::newRow("count 3") << QVariant(3) << true << "3张";
    QTest::newRow("count as text") << QVariant(QStringLiteral("7")) << true << "7张";
    // An unreadable count falls back to 0 but keeps its unit, as an unreadable amount keeps its
    // currency sign and two decimals.
    QTest::newRow("count junk") << QVariant(QStringLiteral("x")) << true << "0张";
}

void tst_MyWalletRows::amountTexts()
{
    QFETCH(QVariant, value);
    QFETCH(bool, count);
    QFETCH(QString, shown);
    QCOMPARE(count ? MyWalletRows::countText(value) : MyWalletRows::moneyText(value), shown);
}

void tst_MyWalletRows::rowsInTableOrder()
{
    // The reply mixes text ("8.5") with numbers, and the amounts are chosen so that all eight
    // shown texts differ. Two fields taken for each other would therefore change the expected
    // list.
    const auto sections = MyWalletRows::fromReply(walletRowsReply(
        R"({"Code":"0000","Message":"成功","Data":{"balance_amount":"8.5","revenue_amount":1,"subsidies_amount":2,
            "giving_amount":3,"virtual_amount":4,"red_amount":5,"coupons_count":3,"gold_amount":12}})"));
    // The result may hold no rows, so it is tested before it is dereferenced.
    QVERIFY(sections);
    QCOMPARE(sections->size(), 2);
    // The balance stands alone in the first section and the other seven rows share the second. The
    // loop below runs through them in that order, so the joined lists check the order across
    // sections too.
    QCOMPARE(sections->at(0).size(), 1);
    QCOMPARE(sections->at(1).size(), 7);
    QStringList titles, icons, amounts;
    for (const auto &section : *sections) {
        for (const MyWalletModel &row : section) {
            titles << row.Title;
            icons << row.IconIMG;
            amounts << row.Amount;
        }
    }
    QCOMPARE(titles, QStringList({ "余额", "营收", "补贴", "赠送", "私房钱", "红包", "优惠劵", "金票" }));
    QCOMPARE(icons, QStringList({ "ico_balance", "ico_Revenue", "ico_allowance", "ico_give", "ico_egg-money",
                                  "ico_hb", "ico_coupon", "ico_golden" }));
    QCOMPARE(amounts, QStringList({ "￥8.50", "￥1.00", "￥2.00", "￥3.00", "￥4.00", "￥5.00", "3张", "￥12.00" }));
}

void tst_MyWalletRows::repliesThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("0000 without Data") << QByteArray(R"({"Code":"0000","Message":"成功"})");
    QTest::newRow("Data not an object") << QByteArray(R"({"Code":"0000","Data":[1,2]})");
    // This refusal does carry Data with an amount, so what turns the reply down has to be its Code
    // and not a missing field.
    QTest::newRow("refusal") << QByteArray(R"({"Code":"1002","Message":"钱包不存在","Data":{"balance_amount":1}})");
    QTest::newRow("no reply") << QByteArray();
}

void tst_MyWalletRows::repliesThatChangeNothing()
{
    QFETCH(QByteArray, json);
    // constData() of an empty QByteArray points to a terminating zero and is not null, so the last
    // row can go through the same helper as the others.
    QVERIFY(!MyWalletRows::fromReply(walletRowsReply(json.constData())));
}

MALL_TEST_GUILESS_MAIN(tst_MyWalletRows)
#include "tst_MyWalletRows.moc"
