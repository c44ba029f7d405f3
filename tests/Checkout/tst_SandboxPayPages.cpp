// The sandbox's payment web pages: what they show and how their pay links mark a pay order paid.
#include "../Sandbox/SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QRegularExpression>

using namespace SandboxTest;

namespace {

// Writes an unpaid order straight into the store: status 1, pay_status 0, seller 1001. The pay
// order id is derived as "P" plus the order number, so order 230001 is reached as P230001, the
// form used in the paths below. The fen amount fills both order_amount and payable_amount.
void payPagesOrder(Fixture &f, const QString &orderNo, qint64 fen)
{
    f.server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status,"
                                         " order_amount, payable_amount, accept_name, created_at)"
                                         " VALUES (?, ?, 1001, 1, 0, ?, ?, '张三', '2016-05-01 10:00:00')"),
                          QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), fen, fen});
}

// The address of the page's link with that id, as a path under the sandbox.
QString payPagesHref(const Sandbox::SoapClient::Result &page, const QString &id, const QString &base)
{
    // The id goes into the pattern unescaped, so it must be plain text. The link matches only when
    // id is the first attribute and href follows directly; a change in the page's attribute order
    // makes the helper miss it.
    const QRegularExpression link(QStringLiteral("<a id=\"%1\" href=\"([^\"]*)\"").arg(id));
    const auto match = link.match(QString::fromUtf8(page.body));
    // A missing link gives a null string. The tests rely on this to tell pages with a link from
    // pages without one.
    if (!match.hasMatch())
        return QString();
    QString href = match.captured(1);
    // The page escapes "&" inside href. Left as it is, a request would send a query item named
    // "amp;amount" instead of "amount".
    href.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // The base is cut off because the client is given paths under the sandbox; a link that is
    // already relative passes through unchanged.
    return href.startsWith(base) ? href.mid(base.size()) : href;
}

// Queries the store anew on each call, so a row fetched after a request shows what that request
// changed. An earlier copy does not update itself.
QVariantMap payPagesOrderRow(Fixture &f, const QString &orderNo)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
}

// The number of rows tells how many payments were recorded for the order, which is how a double
// payment would show.
QList<QVariantMap> payPagesPayRows(Fixture &f, const QString &orderNo)
{
    return f.server.store().all(QStringLiteral("SELECT * FROM order_pays WHERE order_no = ?"), {orderNo});
}

} // namespace

// Follows a payment step by step: the service reply leads to the page, the page offers links, the
// pay link changes the store, and wrong requests change nothing. Each test function builds its own
// Fixture and orders, so data rows can run alone or in another sequence.
class tst_SandboxPayPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void payFieldsLeadToThePage_data();
    void payFieldsLeadToThePage();
    void pageShowsAmountAndLinks_data();
    void pageShowsAmountAndLinks();
    void payLinkMarksPaid_data();
    void payLinkMarksPaid();
    void refusedPayOrders_data();
    void refusedPayOrders();
};

void tst_SandboxPayPages::payFieldsLeadToThePage_data()
{
    QTest::addColumn<int>("paymentId");
    QTest::newRow("card") << 16;
    QTest::newRow("partner 17") << 17;
    QTest::newRow("partner 24") << 24;
}

void tst_SandboxPayPages::payFieldsLeadToThePage()
{
    QFETCH(int, paymentId);
    Fixture f;
    payPagesOrder(f, QStringLiteral("230001"), 2501);
    // The seller and the pay order id have to match the row written above: seller 1001 and "P"
    // plus 230001.
    const auto reply = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("PayOrderInfo"),
                                  {{QStringLiteral("payment_id"), paymentId},
                                   {QStringLiteral("pay_orderid"), QStringLiteral("P230001")},
                                   {QStringLiteral("app_type"), 1},
                                   {QStringLiteral("seller_id"), 1001}});
    // The payment page's address has two query items: its "&" stands as "&amp;" in the result
    // element, which the client reads as it is.
    QVERIFY(reply.resultText.contains(QLatin1String("&amp;pay_orderid=P230001")));
    // Data holds JSON as text inside the reply, so it is parsed a second time. Text that does not
    // parse gives an empty object, and the comparisons below then fail.
    const QJsonObject fields
        = QJsonDocument::fromJson(reply.reply().value(QStringLiteral("Data")).toString().toUtf8()).object();
    const QString base = f.server.baseUrl();
    QCOMPARE(fields.value(QStringLiteral("yeewebbackurl")).toString(), QString(base + QStringLiteral("/pay/web/back")));
    QCOMPARE(fields.value(QStringLiteral("yeesuccessurl")).toString(), QString(base + QStringLiteral("/pay/web/success")));
    const QString address = fields.value(QStringLiteral("yeepayurl")).toString().replace(QStringLiteral("&amp;"),
                                                                                          QStringLiteral("&"));
    // Checked before the cut below, which drops base.size() characters whatever they are.
    QVERIFY(address.startsWith(base));
    const auto page = f.client->get(address.mid(base.size()));
    QCOMPARE(page.status, 200);
    // 2501 fen are shown as 25.01, with two decimals.
    QVERIFY(page.body.contains("<span id=\"amount\">25.01</span>"));
    QVERIFY(page.body.contains("id=\"pay\""));
}

void tst_SandboxPayPages::pageShowsAmountAndLinks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("failPath"); // the failure link's address
    QTest::addColumn<bool>("partnerLinks");
    QTest::newRow("card") << "/pay/web/16?pay_orderid=P230001" << "/pay/web/error" << false;
    QTest::newRow("partner 17") << "/pay/web/17?pay_orderid=P230001" << "/pay/web/fail" << true;
    QTest::newRow("partner 24") << "/pay/web/24?pay_orderid=P230001" << "/pay/web/fail" << true;
    // Here the failure link carries the pay order and a respCode, while the other pages lead to a
    // fixed address. The expected text has a plain "&" because payPagesHref has already undone the
    // escaping.
    QTest::newRow("installment") << "/fundshare/FundShareOrderPay.aspx?orderpayid=P230001"
                                 << "/fundshare/FundShareResult.aspx?orderpayid=P230001&respCode=1001" << false;
}

void tst_SandboxPayPages::pageShowsAmountAndLinks()
{
    QFETCH(QString, path);
    QFETCH(QString, failPath);
    QFETCH(bool, partnerLinks);
    Fixture f;
    payPagesOrder(f, QStringLiteral("230001"), 2501);
    const auto page = f.client->get(path);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("<span id=\"amount\">25.01</span>"));
    QVERIFY(!payPagesHref(page, QStringLiteral("pay"), f.server.baseUrl()).isEmpty());
    QCOMPARE(payPagesHref(page, QStringLiteral("fail"), f.server.baseUrl()), failPath);
    // The installment page is left out of the check for a back link.
    if (!path.startsWith(QStringLiteral("/fundshare")))
        QCOMPARE(payPagesHref(page, QStringLiteral("back"), f.server.baseUrl()), QStringLiteral("/pay/web/back"));
    // On a page without this link the helper returns a null string, endsWith gives false, and that
    // equals a partnerLinks of false. One comparison so covers both kinds of page, looking only at
    // the end of the address.
    QCOMPARE(payPagesHref(page, QStringLiteral("copy"), f.server.baseUrl()).endsWith(QStringLiteral("param_type=copy")),
             partnerLinks);
    QCOMPARE(payPagesHref(page, QStringLiteral("app"), f.server.baseUrl()).endsWith(QStringLiteral("param_type=app")),
             partnerLinks);
    // Showing the page marks nothing.
    QCOMPARE(payPagesOrderRow(f, QStringLiteral("230001")).value(QStringLiteral("pay_status")).toInt(), 0);
}

void tst_SandboxPayPages::payLinkMarksPaid_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<QByteArray>("landing"); // what the page after paying leads to
    QTest::addColumn<QString>("channelName");
    QTest::newRow("card") << "/pay/web/16?pay_orderid=P230001" << 16 << QByteArray("/pay/web/back")
                          << "银行卡支付";
    QTest::newRow("partner") << "/pay/web/17?pay_orderid=P230001" << 17 << QByteArray("/pay/web/back")
                             << "分期支付";
    // This path names no payment id, yet the recorded payment is expected to carry 24.
    QTest::newRow("installment") << "/fundshare/FundShareOrderPay.aspx?orderpayid=P230001" << 24
                                 << QByteArray("respCode=0000") << "分期支付";
}

void tst_SandboxPayPages::payLinkMarksPaid()
{
    QFETCH(QString, path);
    QFETCH(int, paymentId);
    QFETCH(QByteArray, landing);
    QFETCH(QString, channelName);
    Fixture f;
    payPagesOrder(f, QStringLiteral("230001"), 2501);
    payPagesOrder(f, QStringLiteral("230002"), 100); // another pay order stays unpaid
    // The pay address is read from the page instead of being written out here, so the link the
    // page offers and the handler behind it are tested together.
    const QString pay = payPagesHref(f.client->get(path), QStringLiteral("pay"), f.server.baseUrl());
    QVERIFY(!pay.isEmpty());
    const auto paid = f.client->get(pay); // redirects are followed
    QCOMPARE(paid.status, 200);
    QVERIFY2(paid.body.contains(landing), paid.body.constData());
    QVariantMap order = payPagesOrderRow(f, QStringLiteral("230001"));
    // Paying moves the order from pay_status 0 and status 1 to pay_status 1 and status 2; both
    // columns have to change.
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 2);
    auto rows = payPagesPayRows(f, QStringLiteral("230001"));
    // A failed QCOMPARE leaves the function, so rows.first() below is not reached with an empty
    // list.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("payment_id")).toInt(), paymentId);
    // The payment is stored in fen, the same unit as the order's amount: 2501, not 25.01.
    QCOMPARE(rows.first().value(QStringLiteral("amount")).toLongLong(), 2501);
    QCOMPARE(rows.first().value(QStringLiteral("name")).toString(), channelName);
    // The same link again changes nothing.
    const auto again = f.client->get(pay);
    // The order is paid by now, so the same address is refused and the count below stays at one
    // row.
    QCOMPARE(again.status, 404);
    QCOMPARE(payPagesPayRows(f, QStringLiteral("230001")).size(), 1);
    QCOMPARE(payPagesOrderRow(f, QStringLiteral("230002")).value(QStringLiteral("pay_status")).toInt(), 0);
}

void tst_SandboxPayPages::refusedPayOrders_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown pay order page") << "/pay/web/16?pay_orderid=P239999";
    QTest::newRow("paid pay order page") << "/pay/web/16?pay_orderid=P230002";
    // P230001 exists and is unpaid, so the refusal can only come from the channel number 7.
    QTest::newRow("channel without web page") << "/pay/web/7?pay_orderid=P230001";
    QTest::newRow("paid installment page") << "/fundshare/FundShareOrderPay.aspx?orderpayid=P230002";
    // The amount has to equal the order's 2501 fen exactly: 2500 and 2502 are both refused, and so
    // is a link that names none.
    QTest::newRow("pay link one fen short") << "/pay/web/pay?payment_id=16&pay_orderid=P230001&amount=2500";
    QTest::newRow("pay link one fen over") << "/pay/web/pay?payment_id=16&pay_orderid=P230001&amount=2502";
    QTest::newRow("pay link without amount") << "/pay/web/pay?payment_id=16&pay_orderid=P230001";
    QTest::newRow("installment pay one fen short") << "/fundshare/FundSharePay.aspx?orderpayid=P230001&amount=2500";
    // The amount of 100 is right for this order, which leaves its paid state as the reason for the
    // refusal.
    QTest::newRow("pay link of a paid order") << "/pay/web/pay?payment_id=16&pay_orderid=P230002&amount=100";
}

void tst_SandboxPayPages::refusedPayOrders()
{
    QFETCH(QString, path);
    Fixture f;
    payPagesOrder(f, QStringLiteral("230001"), 2501);
    payPagesOrder(f, QStringLiteral("230002"), 100);
    // Marks the order paid by SQL, after its insert and without a payment row. That is why the
    // last check expects no rows for 230002 although it counts as paid.
    f.server.store().exec(QStringLiteral("UPDATE orders SET status = 2, pay_status = 1 WHERE order_no = '230002'"));
    const auto page = f.client->get(path);
    QCOMPARE(page.status, 404);
    QVERIFY(page.body.contains("id=\"error\""));
    // An error page must not offer a way to pay, so the pay link has to be absent as well.
    QVERIFY(!page.body.contains("id=\"pay\""));
    QCOMPARE(payPagesOrderRow(f, QStringLiteral("230001")).value(QStringLiteral("pay_status")).toInt(), 0);
    QCOMPARE(payPagesPayRows(f, QStringLiteral("230001")).size(), 0);
    QCOMPARE(payPagesPayRows(f, QStringLiteral("230002")).size(), 0);
}

// The test class has Q_OBJECT and is defined in a source file, so moc's output must be included
// after it; otherwise its meta-object is undefined when linking.
MALL_TEST_GUILESS_MAIN(tst_SandboxPayPages)
#include "tst_SandboxPayPages.moc"
