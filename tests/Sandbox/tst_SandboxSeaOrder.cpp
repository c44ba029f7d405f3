// The cross-border order page's lookups: the invoice contents and the postage of logistics 1, and
// that postage is what an order of the cross-border goods that charge postage is charged.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QTest>

using SandboxTest::Fixture;

// Checks the order page's lookups and then places orders that use their answers. The two lookups
// go through OrderActionMain with different orderAction values and are judged by Message and Data.
// The freight test fetches the postage itself, works out the amounts in whole fen, sends the order
// through InsertOrderInfo and compares the message with the row's. An order whose freight differs
// from what the server charges is expected to be refused with a message naming payable_freight.
class tst_SandboxSeaOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invoiceContents();
    void logisticsPostage_data();
    void logisticsPostage();
    void orderFreightMatchesLogistics_data();
    void orderFreightMatchesLogistics();
};

void tst_SandboxSeaOrder::invoiceContents()
{
    Fixture f;
    const QJsonObject reply = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                         { { QStringLiteral("orderAction"), QStringLiteral("search_invoice") },
                                           { QStringLiteral("seller_id"), 1001 } })
                                  .reply();
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    const QJsonArray contents = reply.value(QStringLiteral("Data")).toArray();
    QCOMPARE(contents.size(), 3);
    // The entries' wording is left open; what matters is that each has a positive id and some text
    // to show. A missing id reads as 0 and fails.
    for (const QJsonValue &content : contents) {
        QVERIFY(content.toObject().value(QStringLiteral("id")).toInt() > 0);
        QVERIFY(!content.toObject().value(QStringLiteral("context")).toString().isEmpty());
    }
}

void tst_SandboxSeaOrder::logisticsPostage_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("postage");
    QTest::newRow("logistics 1") << 1 << QStringLiteral("成功") << 10.0;
    QTest::newRow("unknown") << 2 << QStringLiteral("参数错误") << 0.0;
}

void tst_SandboxSeaOrder::logisticsPostage()
{
    QFETCH(int, id);
    QFETCH(QString, message);
    QFETCH(double, postage);
    Fixture f;
    const QJsonObject reply = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                         { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                                           { QStringLiteral("id"), id } })
                                  .reply();
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), message);
    QCOMPARE(reply.value(QStringLiteral("Data")).toDouble(), postage);
}

void tst_SandboxSeaOrder::orderFreightMatchesLogistics_data()
{
    QTest::addColumn<int>("goodsId");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("freightFromLogistics");
    QTest::addColumn<QString>("message");
    // 320.00 with 32.00 tax: no tax charged for one piece.
    QTest::newRow("postage of logistics 1") << 900023 << "320.00" << true << "成功";
    // The same goods and price as the row above, with 0 sent as freight, so the freight alone
    // decides between success and refusal.
    QTest::newRow("no postage") << 900023 << "320.00" << false << "payable_freight";
    // Goods that ship free are charged nothing whatever logistics 1 costs.
    QTest::newRow("free goods, logistics postage refused") << 900016 << "66.00" << true << "payable_freight";
}

void tst_SandboxSeaOrder::orderFreightMatchesLogistics()
{
    QFETCH(int, goodsId);
    QFETCH(QString, price);
    QFETCH(bool, freightFromLogistics);
    QFETCH(QString, message);
    Fixture f;
    // Comes before the order is built and placed, on the same fixture that later receives it.
    SandboxTest::checkoutPrepare(f);
    const QJsonObject postage = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                           { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                                             { QStringLiteral("id"), 1 } })
                                    .reply();
    // Takes the amount from the service's reply, so the test follows the lookup instead of
    // repeating its number. A postage of 10.00 becomes 1000 fen.
    const qint64 freightFen = freightFromLogistics ? qRound64(postage.value(QStringLiteral("Data")).toDouble() * 100) : 0;
    // Rounds instead of truncating, because a decimal price times 100 can land just below the
    // whole number. "320.00" gives 32000 fen.
    const qint64 goodsFen = qRound64(price.toDouble() * 100);
    // The total is the sum of the other two amounts: 32000 + 1000 = 33000 fen in the first row.
    // The amounts therefore agree with each other even in the refused rows, which leaves the
    // freight as the thing to object to.
    const QJsonObject order = SandboxTest::checkoutOrder(Sandbox::yuanText(goodsFen), Sandbox::yuanText(freightFen),
                                                         Sandbox::yuanText(goodsFen + freightFen));
    // The product id is built from the goods id as goodsId * 100 + 1, so 900023 gives 90002301.
    // Widening to qint64 first keeps the multiplication from overflowing an int for larger ids.
    const QJsonObject body {
        { QStringLiteral("order"), order },
        { QStringLiteral("goods"),
          QJsonArray { QJsonObject { { QStringLiteral("product_id"), QString::number(qint64(goodsId) * 100 + 1) },
                                     { QStringLiteral("goods_id"), QString::number(goodsId) },
                                     { QStringLiteral("goods_price"), price },
                                     { QStringLiteral("real_price"), price },
                                     { QStringLiteral("goods_nums"), QStringLiteral("1") } } } },
        { QStringLiteral("pay"), QJsonObject() } };
    const QJsonObject placed = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), body).reply();
    const QString said = placed.value(QStringLiteral("Message")).toString();
    // Looks for the expected text inside the message, because a refusal may say more than the
    // field's name.
    QVERIFY2(said.contains(message), qPrintable(said));
}

MALL_TEST_GUILESS_MAIN(tst_SandboxSeaOrder)
#include "tst_SandboxSeaOrder.moc"
