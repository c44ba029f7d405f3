/*
 * Fills part of an order header, turns it into a map and checks which keys appear when unset
 * fields are left out: texts without a value are dropped, while numbers and a text assigned as
 * empty are kept.
 */
#include "TestMain.h"

#include "Checkout/Models/SubOrderInfo.h"
#include "Kit/RecordMapper.h"

#include <QTest>

class tst_CheckoutRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderHeaderLeavesUnsetTextsOut();
};

void tst_CheckoutRecords::orderHeaderLeavesUnsetTextsOut()
{
    SubOrderInfo order;
    order.user_id = 1001;
    order.accept_name = QStringLiteral("张三");
    order.postcode = QString(""); // set, though empty: written
    order.pay_type = 1;
    order.real_amount = 99.9;
    order.integral_type = 0;

    const QVariantMap sent = Kit::recordToMap(order, Kit::UnsetFields::LeftOut);
    // QVERIFY2 gets the key itself as its message, so a failing run names the field.
    for (const char *absent : {"vendor_id", "postscript", "invoice_title", "invoice_type", "card_no",
                               "province", "share_id"})
        QVERIFY2(!sent.contains(QLatin1String(absent)), absent);
    // Several of these, such as usertype and takeself, are not assigned above and still have to be
    // written.
    for (const char *present : {"invoice", "distribution", "pay_type", "usertype", "zseller_id", "takeself",
                                "payable_amount", "real_amount", "payable_freight", "real_freight",
                                "order_amount", "virtual_amount", "integral_type", "user_id", "accept_name",
                                "postcode"})
        QVERIFY2(sent.contains(QLatin1String(present)), present);
    QCOMPARE(sent.value(QStringLiteral("real_amount")).toDouble(), 99.9);
    // toInt() also gives 0 for a missing key, so the presence check above is what proves the zero
    // was sent.
    QCOMPARE(sent.value(QStringLiteral("integral_type")).toInt(), 0);

    // The default form still writes every field.
    QVERIFY(Kit::recordToMap(order).contains(QStringLiteral("card_no")));
}

MALL_TEST_GUILESS_MAIN(tst_CheckoutRecords)
#include "tst_CheckoutRecords.moc"
