// The cross-border order page's lookups: the invoice contents and the postage of logistics 1.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QTest>

using SandboxTest::Fixture;

class tst_SandboxSeaOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invoiceContents();
    void logisticsPostage_data();
    void logisticsPostage();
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
    for (const QJsonValue &content : contents) {
        QVERIFY(content.toObject().value(QStringLiteral("id")).toInt() > 0);
        QVERIFY(!content.toObject().value(QStringLiteral("context")).toString().isEmpty());
    }
}

void tst_SandboxSeaOrder::logisticsPostage_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("postage");
    QTest::newRow("logistics 1") << 1 << 10.0;
    QTest::newRow("unknown") << 2 << 0.0;
}

void tst_SandboxSeaOrder::logisticsPostage()
{
    QFETCH(int, id);
    QFETCH(double, postage);
    Fixture f;
    const QJsonObject reply = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                         { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                                           { QStringLiteral("id"), id } })
                                  .reply();
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QCOMPARE(reply.value(QStringLiteral("Data")).toDouble(), postage);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxSeaOrder)
#include "tst_SandboxSeaOrder.moc"
