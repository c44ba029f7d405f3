// Every order the sandbox seeds, asked for in full as the order detail page asks for it and read
// as the page reads it: its money rows (goods, freight, tax, the deductions, the installment fee)
// add up to what the order says was paid.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "Network/ReplyDecoder.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/OrderDetailAmounts.h"
#include "sandbox/Store.h"

using namespace SandboxTest;

namespace {

// The account that may read the order: its buyer, or the shop it was placed in when the buyer
// has no account of the mall.
QVariantMap orderDetailReader(Sandbox::Store &store, const QVariantMap &order)
{
    for (const char *column : { "seller_id", "shop_seller_id" }) {
        const QVariantMap account = store.one(QStringLiteral("SELECT id, mobile, password_md5 FROM accounts WHERE id = ?"),
                                              { order.value(QLatin1StringView(column)) });
        if (!account.isEmpty())
            return account;
    }
    return {};
}

} // namespace

class tst_SandboxOrderDetailAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySeededOrderAddsUp();
};

void tst_SandboxOrderDetailAmounts::everySeededOrderAddsUp()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    const QList<QVariantMap> orders
        = store.all(QStringLiteral("SELECT order_no, seller_id, shop_seller_id FROM orders ORDER BY order_no"));
    QVERIFY(!orders.isEmpty());
    QStringList wrong;
    for (const QVariantMap &order : orders) {
        const QString orderNo = order.value(QStringLiteral("order_no")).toString();
        const QVariantMap reader = orderDetailReader(store, order);
        QVERIFY2(!reader.isEmpty(), qPrintable(orderNo));
        Sandbox::RequestEnvelope envelope(QStringLiteral("GetOrderInfo"),
                                          { { QStringLiteral("seller_id"), reader.value(QStringLiteral("id")).toLongLong() },
                                            { QStringLiteral("state"), QString() },
                                            { QStringLiteral("order_no"), orderNo },
                                            { QStringLiteral("dataFrom"), 0 },
                                            { QStringLiteral("dataLength"), 0 } });
        envelope.credentials(reader.value(QStringLiteral("mobile")).toString(),
                             reader.value(QStringLiteral("password_md5")).toString());
        const Sandbox::SoapClient::Result result = f.call(QStringLiteral("OrderService"), envelope);
        QVERIFY2(result.code() == QStringLiteral("0000"), qPrintable(orderNo));

        const ReplyDecoder::Result decoded = ReplyDecoder::decode(1, QJsonValue(result.reply()), true);
        QVERIFY2(decoded.succ, qPrintable(orderNo));
        const auto records = decoded.data.value<OrderListMineList>();
        QVERIFY2(records.size() == 1 && records.first(), qPrintable(orderNo));
        const OrderListMine &record = *records.first();
        const Money rows = OrderDetailAmounts::sum(OrderDetailAmounts::rows(record));
        const Money paid = OrderDetailAmounts::paid(record);
        if (rows != paid)
            wrong << QStringLiteral("%1: rows %2, paid %3").arg(orderNo, rows.toString(), paid.toString());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

MALL_TEST_GUILESS_MAIN(tst_SandboxOrderDetailAmounts)
#include "tst_SandboxOrderDetailAmounts.moc"
