// The one-yuan draw's rules: the title, the pay links, the pay results, the link history, the
// pay page's channel rows and how it reads the pay fields.
#include "TestMain.h"

#include "Activities/Lottery/OneIndianaRules.h"

#include <QTest>

// Checks the draw's rule functions directly, with no page, sandbox or network involved. Each rule
// has a pair of slots: the one ending in _data fills a table, and Qt Test then runs its partner
// once per row, fetching inputs by column name and comparing the outcome with the expected
// columns. The slots share no state, so a row can be added or run alone. Column names and types
// must match between the two slots, because the lookup happens at run time.
class tst_OneIndianaRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data();
    void title();
    void payLinks_data();
    void payLinks();
    void alipayResults_data();
    void alipayResults();
    void weChatResults_data();
    void weChatResults();
    void history_data();
    void history();
    void channelRows_data();
    void channelRows();
    void payFields_data();
    void payFields();
};

void tst_OneIndianaRules::title_data()
{
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("shown");
    // A QVariant holding nullptr is still valid, unlike the default QVariant in the next row, so
    // an isValid() check alone would not cover both. Either must give an empty title.
    QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
    QTest::newRow("missing") << QVariant() << "";
    QTest::newRow("广告4") << QVariant("广告4") << "Tovima--做中国最靠谱的云商平台";
    QTest::newRow("plain") << QVariant("一元夺宝") << "一元夺宝";
}

void tst_OneIndianaRules::title()
{
    QFETCH(QVariant, given);
    QTEST(OneIndianaRules::displayTitle(given), "shown");
}

void tst_OneIndianaRules::payLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<qint64>("orderId");
    QTest::newRow("digits then letters") << "http://m.example/one?payId=123abc" << true << qint64(123);
    // The two rules are independent: success=1 stops this being a pay link, yet the order number
    // 123 is still read from it.
    QTest::newRow("with success: loads") << "http://m.example/pay?payId=123&success=1" << false << qint64(123);
    // Order 0 does not mean "no pay link": this address is one, while the plain link below also
    // gives 0 and is not.
    QTest::newRow("no digits: order 0") << "http://m.example/one?payId=x" << true << qint64(0);
    QTest::newRow("first payId counts") << "http://m.example/one?payId=7&payId=8" << true << qint64(7);
    QTest::newRow("plain link") << "http://m.example/one.html" << false << qint64(0);
    // Twenty nines exceed the qint64 maximum of 9223372036854775807. The number must become 0, not
    // a clamped or wrapped value that could name another order.
    QTest::newRow("too many digits") << "http://m.example/one?payId=99999999999999999999" << true << qint64(0);
}

void tst_OneIndianaRules::payLinks()
{
    QFETCH(QString, address);
    QTEST(OneIndianaRules::isPayLink(address), "pay");
    QTEST(OneIndianaRules::payOrderId(address), "orderId");
}

void tst_OneIndianaRules::alipayResults_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("result"); // null: none
    QTest::newRow("9000") << QVariant(9000) << "1";
    QTest::newRow("9000 as text") << QVariant("9000") << "1";
    QTest::newRow("6001") << QVariant(6001) << "0";
    QTest::newRow("4000") << QVariant(4000) << "-1";
    QTest::newRow("6002") << QVariant(6002) << "-1";
    QTest::newRow("8000") << QVariant(8000) << "-1";
    // The expected value has to be QString() and not "": the test reads a null string as "no
    // result", and "" is empty but not null.
    QTest::newRow("other") << QVariant(1234) << QString();
    QTest::newRow("junk") << QVariant("abc") << QString();
}

void tst_OneIndianaRules::alipayResults()
{
    QFETCH(QVariant, code);
    QFETCH(QString, result);
    QCOMPARE(OneIndianaRules::alipayResult(code).value_or(QString()), result);
    // QString treats null and empty as equal, so the comparison above would also pass for an
    // optional holding "". This check tells the two apart.
    QCOMPARE(OneIndianaRules::alipayResult(code).has_value(), !result.isNull());
}

void tst_OneIndianaRules::weChatResults_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("result");
    QTest::newRow("0") << QVariant("0") << "1";
    QTest::newRow("-2") << QVariant("-2") << "0";
    // -2 is left out of the loop because it means cancelled and has its own row giving "0"; these
    // four all give "-1".
    for (int code : { -1, -3, -4, -5 })
        QTest::addRow("%d", code) << QVariant(QString::number(code)) << "-1";
    QTest::newRow("other") << QVariant("7") << QString();
    // Converting empty text with toInt() yields 0, which is the paid code. This row ensures a
    // missing code is not taken for a payment.
    QTest::newRow("empty") << QVariant("") << QString();
}

void tst_OneIndianaRules::weChatResults()
{
    QFETCH(QVariant, code);
    QFETCH(QString, result);
    QCOMPARE(OneIndianaRules::weChatResult(code).value_or(QString()), result);
    QCOMPARE(OneIndianaRules::weChatResult(code).has_value(), !result.isNull());
}

void tst_OneIndianaRules::history_data()
{
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<QString>("loads"); // null: the page closes
    QTest::addColumn<QStringList>("left");
    QTest::newRow("one address twice") << QStringList { "a", "a" } << QString() << QStringList { "a" };
    QTest::newRow("one entry closes") << QStringList { "a" } << QString() << QStringList { "a" };
    QTest::newRow("two entries") << QStringList { "a", "b" } << "a" << QStringList { "a" };
    QTest::newRow("three entries") << QStringList { "a", "b", "c" } << "b" << QStringList { "a", "b" };
    // Recording a, b, a, c leaves a, b, c, since the second a adds nothing and does not move the
    // first. Back therefore loads b, not a.
    QTest::newRow("revisit keeps first place") << QStringList { "a", "b", "a", "c" } << "b" << QStringList { "a", "b" };
}

void tst_OneIndianaRules::history()
{
    QFETCH(QStringList, visited);
    QFETCH(QString, loads);
    QStringList history;
    for (const QString &address : visited)
        OneIndianaRules::record(history, address);
    // The list is changed in place, and an empty optional means there is nowhere to go back to.
    const auto loaded = OneIndianaRules::back(history);
    QCOMPARE(loaded.has_value(), !loads.isNull());
    if (loaded) {
        QCOMPARE(*loaded, loads);
        // The load that follows records the page again: the history shrank by one.
        OneIndianaRules::record(history, *loaded);
    }
    // Checked in both cases: when the page closes, the single entry must still be there.
    QTEST(history, "left");
}

void tst_OneIndianaRules::channelRows_data()
{
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QStringList>("rows"); // "tag image y"
    QTest::newRow("9 then 7") << QVariantList { 9, 7 } << true
                              << QStringList { "2001 pay_weixin01 60", "2003 pay_zhifubao01 160" };
    // Rows are 100 apart from 60. WeChat comes first here, so its slot at 60 stays empty and
    // Alipay keeps 160 instead of moving up.
    QTest::newRow("9 then 7 without WeChat: its place kept") << QVariantList { 9, 7 } << false
                                                             << QStringList { "2003 pay_zhifubao01 160" };
    QTest::newRow("7 then 9 without WeChat") << QVariantList { 7, 9 } << false << QStringList { "2003 pay_zhifubao01 60" };
    // Unlike an absent WeChat, ids 16 and 20 reserve nothing: 7 lands at 60 and 9 at 160.
    QTest::newRow("others take no place") << QVariantList { 16, 7, 20, 9 } << true
                                          << QStringList { "2003 pay_zhifubao01 60", "2001 pay_weixin01 160" };
    QTest::newRow("ids as text") << QVariantList { "7", "9" } << true
                                 << QStringList { "2003 pay_zhifubao01 60", "2001 pay_weixin01 160" };
    QTest::newRow("missing and junk ids") << QVariantList { QVariant(), "abc", 7 } << true
                                          << QStringList { "2003 pay_zhifubao01 60" };
    QTest::newRow("none") << QVariantList {} << true << QStringList {};
}

void tst_OneIndianaRules::channelRows()
{
    QFETCH(QVariantList, ids);
    QFETCH(bool, weChat);
    QStringList rows;
    // 60 is the top of the first row. Flattening each row to text lets one list comparison cover
    // the order, number, tags, images and positions.
    for (const auto &row : OneIndianaRules::payChannelRows(ids, weChat, 60))
        rows << QStringLiteral("%1 %2 %3").arg(row.tag).arg(row.image).arg(row.y);
    QTEST(rows, "rows");
}

void tst_OneIndianaRules::payFields_data()
{
    using Kind = OneIndianaRules::PayFieldsReply::Kind;
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("partner"); // a field of the pay fields
    // Code stays "0000" throughout, so what separates these rows is Message and Data alone.
    const auto reply = [](const QVariant &message, const QVariant &data) {
        return QVariant(QVariantMap { { "Code", "0000" }, { "Message", message }, { "Data", data } });
    };
    QTest::newRow("no reply") << QVariant() << int(Kind::Nothing) << "" << "";
    QTest::newRow("null") << QVariant::fromValue(nullptr) << int(Kind::Nothing) << "" << "";
    QTest::newRow("empty object") << QVariant(QVariantMap()) << int(Kind::Nothing) << "" << "";
    // Data is JSON carried as text inside the reply, so it needs a second parse before partner can
    // be read.
    QTest::newRow("fields") << reply("成功", R"({"partner":"2088","total_fee":1.5})") << int(Kind::Fields) << ""
                            << "2088";
    QTest::newRow("refused") << reply("订单已支付", "") << int(Kind::Refused) << "订单已支付" << "";
    // Message decides, not Code: without 成功 the reply is a refusal even though its Data would
    // parse.
    QTest::newRow("Code 0000 without 成功") << reply("OK", R"({"partner":"2088"})") << int(Kind::Refused) << "OK" << "";
    // A reply that is not an object counts as refused, with an empty message, so callers can meet
    // a refusal that has no text to show.
    QTest::newRow("a reply that is text") << QVariant("<html>") << int(Kind::Refused) << "" << "";
    QTest::newRow("Data a list") << reply("成功", "[1,2]") << int(Kind::Unreadable) << "" << "";
    QTest::newRow("Data no JSON") << reply("成功", "partner=2088") << int(Kind::Unreadable) << "" << "";
    // An object already parsed is not accepted in place of its JSON text.
    QTest::newRow("Data an object, not its text")
        << reply("成功", QVariantMap { { "partner", "2088" } }) << int(Kind::Unreadable) << "" << "";
    QTest::newRow("Data null") << reply("成功", QVariant::fromValue(nullptr)) << int(Kind::Unreadable) << "" << "";
}

void tst_OneIndianaRules::payFields()
{
    QFETCH(QVariant, reply);
    const auto read = OneIndianaRules::readPayFields(reply);
    QTEST(int(read.kind), "kind");
    QTEST(read.message, "message");
    // A missing key reads as an empty string, so this also checks that the other kinds hand over
    // no partner.
    QTEST(read.fields.value("partner").toString(), "partner");
}

MALL_TEST_GUILESS_MAIN(tst_OneIndianaRules)
#include "tst_OneIndianaRules.moc"
