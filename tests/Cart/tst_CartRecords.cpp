/*
 * Turns reply JSON into cart records and checks what those records answer. One table-driven test
 * maps a single cart line through JsonRecordMapper and asks its yes/no methods; the other maps a
 * whole shop group through Kit::mapRecord and follows its nested lines and postage. The tests
 * share no state, so each can run alone.
 */
#include "TestMain.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/MyAllShopChatModel.h"
#include "Kit/RecordMapper.h"
#include "Network/JsonRecordMapper.h"

#include <QJsonDocument>
#include <QTest>

class tst_CartRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedTests_data();
    void derivedTests();
    // The cart reply's shop groups map with their nested lines and postage record.
    void shopGroupFromReply();
};

void tst_CartRecords::derivedTests_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("pocketOnly");
    QTest::addColumn<bool>("selected");

    // An empty object still has to give a record, because derivedTests checks the pointer before
    // it asks anything. Absent fields then answer false.
    QTest::newRow("nothing") << QByteArray("{}") << false << false << false << false << false;
    QTest::newRow("nulls") << QByteArray(R"({"zis_special_price":null,"is_xg":null,"is_virtual":null})")
                           << false << false << false << false << false;
    QTest::newRow("special") << QByteArray(R"({"zis_special_price":1,"Selected":true})") << true << false
                             << false << false << true;
    // The two price flags exclude each other: 1 is special, 2 is promotion. An is_xg of 0 counts
    // as not limited, just like a missing one.
    QTest::newRow("promotion") << QByteArray(R"({"zis_special_price":2,"is_xg":0})") << false << true
                               << false << false << false;
    QTest::newRow("limited, pocket only") << QByteArray(R"({"is_xg":1,"is_virtual":2})") << false << false
                                          << true << true << false;
    // A non-zero is_virtual is not enough for pocketOnly: 2 sets it in the row above, 1 does not.
    QTest::newRow("pocket kind 1") << QByteArray(R"({"is_virtual":1,"Selected":false})") << false << false
                                   << false << false << false;
}

void tst_CartRecords::derivedTests()
{
    QFETCH(QByteArray, json);
    const auto line = JsonRecordMapper::map<MyShoppingCartModel>(QJsonDocument::fromJson(json).object());
    QVERIFY(line);
    QTEST(line->Is_special_price(), "special");
    QTEST(line->isCX(), "promotion");
    QTEST(line->isXG(), "limited");
    QTEST(line->isAllCaswDough(), "pocketOnly");
    QTEST(line->isSelected(), "selected");
}

void tst_CartRecords::shopGroupFromReply()
{
    // spec_array is JSON inside a text, so its quotes are escaped, and the mapper must hand it
    // over as plain text without parsing it.
    const QByteArray json = R"({"ProductCartInfo":[{"Id":7,"goods_id":120001,"number":2,"cost_price":12.5,
        "spec_array":"[{\"value\":\"红\"}]","zend_date":"/Date(1781000000000)/"},{"Id":8,"number":1}],
        "PostageInfo":{"vendor_id":3,"vendor_name":"小店","free_postage":99,"vendor_postage":10}})";
    const auto group = Kit::mapRecord<MyAllShopChatModel>(QJsonDocument::fromJson(json).toVariant());
    QVERIFY(group);
    QCOMPARE(group->ProductCartInfo.size(), 2);
    QCOMPARE(group->ProductCartInfo.at(0)->Id.toInt(), 7);
    QCOMPARE(group->ProductCartInfo.at(0)->spec_array, QStringLiteral("[{\"value\":\"红\"}]"));
    QCOMPARE(group->ProductCartInfo.at(1)->number.toInt(), 1);
    QVERIFY(group->PostageInfo);
    QCOMPARE(group->PostageInfo->vendor_name, QStringLiteral("小店"));
    QCOMPARE(group->PostageInfo->free_postage.toInt(), 99);
    // Fields the reply leaves out stay null: the text is null, not merely empty, and the nested
    // StageModel is a null pointer.
    QVERIFY(group->PostageInfo->InvoiceTitle.isNull());
    QVERIFY(!group->StageModel);
}

MALL_TEST_MAIN(tst_CartRecords)
#include "tst_CartRecords.moc"
