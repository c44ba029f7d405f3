// The payment providers' notices as the sandbox takes them: only a notice signed with the
// provider's key pays, a forged or altered one changes nothing and is logged, the same trade
// noticed again pays once, and another trade for a paid pay order, or a payment that comes after
// its order was cancelled or its trade closed, is kept to refund.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/NoticeSignature.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QJsonDocument>
#include <QUrl>

using namespace SandboxTest;

namespace {

using Fields = QList<QPair<QString, QString>>;

// An unpaid order of seller 1001 with its own pay order "P<orderNo>", amount in fen.
void noticeOrder(Fixture &f, const QString &orderNo, qint64 fen)
{
    // The order starts at status 1 and pay_status 0, and a payment moves these to 2 and 1. Order
    // amount and payable amount are both set to fen, so nothing is discounted. Notices name the
    // pay order, not the order: "220051" is paid through "P220051".
    f.server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status,"
                                         " order_amount, payable_amount, accept_name, created_at)"
                                         " VALUES (?, ?, 1001, 1, 0, ?, ?, '张三', '2016-05-01 10:00:00')"),
                          QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), fen, fen});
}

// Reads the key from the server's own store, so that a notice signed in a test uses the very key
// the server checks with.
QByteArray noticeKey(Fixture &f, const char *setting)
{
    return f.server.store().setting(QString::fromLatin1(setting)).toUtf8();
}

// Keeps the fields in list order and does not merge repeated names, as the list is one of pairs
// and not a map.
QByteArray noticeForm(const Fields &fields)
{
    // Name and value are encoded apart, so an '&' or '=' inside a value cannot split the form, and
    // the Chinese subject goes out as percent-encoded UTF-8.
    QByteArray form;
    for (const auto &field : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return form;
}

// Takes the list by value, so the caller's own fields stay unsigned and can be signed again later.
// The signature is made over the plain values, before noticeForm encodes them, and is appended
// last; the lower-case row of the Alipay test counts on that place.
Fields withSign(Fields fields, const QByteArray &key)
{
    fields.append({QStringLiteral("sign"), Sandbox::noticeSignature(fields, key)});
    return fields;
}

// The fee is text in yuan, so 2500 fen is given as "25.00". The pay order goes into out_trade_no,
// and trade_no is what tells a repeated notice from a second payment.
Fields alipayPaid(const QString &payOrderId, const QString &fee, const QString &tradeNo = QStringLiteral("2016050121001004"))
{
    return {{QStringLiteral("notify_type"), QStringLiteral("trade_status_sync")},
            {QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")},
            {QStringLiteral("trade_no"), tradeNo},
            {QStringLiteral("out_trade_no"), payOrderId},
            {QStringLiteral("total_fee"), fee},
            {QStringLiteral("subject"), QStringLiteral("商城订单")}};
}

// Posts as a provider does, with a plain form and no seller account named, unlike the calls that
// go through asSeller. What lets the notice in is therefore its signature alone.
Sandbox::SoapClient::Result postNotice(Fixture &f, const QString &path, const QByteArray &form)
{
    return f.client->post(path, form, QByteArray(), "application/x-www-form-urlencoded");
}

QVariantMap noticeOrderRow(Fixture &f, const QString &orderNo)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
}

// Runs a query that gives one number, mostly a COUNT(*), and returns it as a 64-bit integer so
// that QCOMPARE has a plain number to compare.
qint64 noticeCount(Fixture &f, const QString &sql, const QVariantList &args = {})
{
    return f.server.store().value(sql, args).toLongLong();
}

// The pay fields request 5 gives for WeChat Pay: its prepay id.
QString weChatPrepay(Fixture &f, const QString &payOrderId)
{
    // The reply's "Data" is itself JSON kept as text, so it has to be parsed a second time to
    // reach "prepayid". If any step finds nothing, the Qt JSON calls hand on empty values and the
    // result is an empty string, not an error.
    const auto result = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("PayOrderInfo"),
                                   {{QStringLiteral("payment_id"), 9},
                                    {QStringLiteral("pay_orderid"), payOrderId},
                                    {QStringLiteral("app_type"), 1},
                                    {QStringLiteral("seller_id"), 1001}});
    return QJsonDocument::fromJson(result.reply().value(QStringLiteral("Data")).toString().toUtf8())
        .object()
        .value(QStringLiteral("prepayid"))
        .toString();
}

// Carries neither an amount nor the pay order's own id: the payment is tied to its pay order only
// by the prepay id, so weChatPrepay must have run for that pay order first. The place of
// prepay_id, third in the list, matters to the test that alters it.
Fields weChatPaid(const QString &prepayId, const QString &transaction)
{
    return {{QStringLiteral("appid"), QStringLiteral("wxsandbox0000001")},
            {QStringLiteral("mch_id"), QStringLiteral("1900000109")},
            {QStringLiteral("prepay_id"), prepayId},
            {QStringLiteral("nonce_str"), QStringLiteral("5K8264ILTKCH16CQ")},
            {QStringLiteral("transaction_id"), transaction},
            {QStringLiteral("result_code"), QStringLiteral("SUCCESS")}};
}

// What a payment may change of the sellers' money and the things bought with it.
QString noticeMoneyState(Fixture &f)
{
    // Folds the tables into one string that is compared before and after a notice. An unpaid order
    // 220051 shows as "220051=10" and a paid one as "220051=21". The pay_notices table is left out
    // on purpose, because a payment kept for a refund adds a row there while the rest must stay as
    // it was.
    QStringList parts;
    // SUM over no rows is NULL, and joining NULL with || would make the whole part NULL, hence the
    // IFNULL. The count stands beside the sum so that two flows that cancel each other out still
    // show.
    for (const char *sql : {"SELECT COUNT(*) || ':' || IFNULL(SUM(fen), 0) FROM money_flows",
                            "SELECT GROUP_CONCAT(order_no || '=' || status || pay_status) FROM orders",
                            "SELECT COUNT(*) FROM order_pays",
                            "SELECT GROUP_CONCAT(id || '=' || owner || frozen) FROM gold_tickets",
                            "SELECT GROUP_CONCAT(id || '=' || state) FROM gold_trades",
                            "SELECT GROUP_CONCAT(id || '=' || publish_state || pay_status || escrow) FROM reward_tasks",
                            "SELECT GROUP_CONCAT(id || '=' || paid) FROM reward_task_pay_orders",
                            "SELECT GROUP_CONCAT(id || '=' || paid) FROM one_yuan_orders"})
        parts << f.server.store().value(QLatin1String(sql)).toString();
    return parts.join(u'/');
}

// Calls a service as the seeded seller unless another account is given; the bounty steps pass the
// merchant, whose seller_id they also send.
Sandbox::SoapClient::Result noticeAsk(Fixture &f, const QString &service, const QString &method, const QJsonObject &params,
                                      const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    return f.asSeller(service, method, params, account);
}

} // namespace

// Each slot ending in _data gives the rows for the slot of the same name, which Qt Test runs once
// per row. Every test builds its own Fixture, so orders and notices made for one row are gone in
// the next.
class tst_SandboxPayNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signatureOfKnownText();
    void alipayNoticeIsTakenOnlySigned_data();
    void alipayNoticeIsTakenOnlySigned();
    void weChatNoticeIsTakenOnlySigned_data();
    void weChatNoticeIsTakenOnlySigned();
    void forgedNoticeLeavesTheOrderUnpaidForItsBuyer();
    void secondPaymentIsKeptForARefund_data();
    void secondPaymentIsKeptForARefund();
    void latePaymentIsKeptForARefund_data();
    void latePaymentIsKeptForARefund();
    void paymentOfAnotherAmountIsKeptForARefund_data();
    void paymentOfAnotherAmountIsKeptForARefund();
};

// HMAC-SHA256 of "out_trade_no=P1&total_fee=25.00&trade_no=T1&trade_status=TRADE_SUCCESS" with
// the sandbox's Alipay key, as `openssl dgst -sha256 -hmac` gives it; the fields' order and
// "sign" itself do not count.
void tst_SandboxPayNotices::signatureOfKnownText()
{
    const QByteArray key("sandbox-alipay-notify-key-0001");
    const QString expected = QStringLiteral("7CAB9900972B3BC9EBE5A0499FC3CD6384412A732557552CBCA5E253D33D5E0E");
    // The fields are given out of name order and with a "sign" among them, so the expected value
    // comes out only if the function sorts them and leaves "sign" out.
    QCOMPARE(Sandbox::noticeSignature({{QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")},
                                       {QStringLiteral("total_fee"), QStringLiteral("25.00")},
                                       {QStringLiteral("sign"), QStringLiteral("ignored")},
                                       {QStringLiteral("out_trade_no"), QStringLiteral("P1")},
                                       {QStringLiteral("trade_no"), QStringLiteral("T1")}},
                                      key),
             expected);
    Fixture f;
    // Ties the key written out above to the one the sandbox holds. Without this the known
    // signature could go on matching while the server checked with some other key.
    QCOMPARE(noticeKey(f, "alipay_notify_key"), key);
}

void tst_SandboxPayNotices::alipayNoticeIsTakenOnlySigned_data()
{
    // The status is a column of its own because an unpaid outcome has two causes: 403 when the
    // signature does not hold, and 400 when it holds but the notice lacks a field it needs.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("paid");
    QTest::newRow("signed with the provider's key") << QString("valid") << 200 << true;
    QTest::newRow("signed, sign in lower case") << QString("lower") << 200 << true;
    // This row sends an empty "sign" field, while the next one sends no such field at all; both
    // must be refused.
    QTest::newRow("unsigned") << QString("unsigned") << 403 << false;
    QTest::newRow("valid amount, no sign") << QString("no sign, right amount") << 403 << false;
    QTest::newRow("wrong sign") << QString("wrong") << 403 << false;
    QTest::newRow("signed with the WeChat key") << QString("other key") << 403 << false;
    QTest::newRow("amount altered after signing") << QString("altered amount") << 403 << false;
    QTest::newRow("pay order altered after signing") << QString("altered order") << 403 << false;
    QTest::newRow("a signed field given twice") << QString("twice") << 403 << false;
    QTest::newRow("signed, no trade number") << QString("no trade") << 400 << false;
}

// Builds one form per row from the same paid notice, posts it, and then checks the answer, the
// order, the payment rows, the kept notices and the log. The branches change either the fields
// before signing or the signed result, and that order decides whether 400 or 403 is due.
void tst_SandboxPayNotices::alipayNoticeIsTakenOnlySigned()
{
    QFETCH(QString, how);
    QFETCH(int, status);
    QFETCH(bool, paid);
    Fixture f;
    noticeOrder(f, QStringLiteral("220051"), 2500);
    const QByteArray key = noticeKey(f, "alipay_notify_key");
    QVERIFY(!key.isEmpty());
    Fields fields = alipayPaid(QStringLiteral("P220051"), QStringLiteral("25.00"));
    QByteArray form;
    if (how == QLatin1String("valid")) {
        form = noticeForm(withSign(fields, key));
    } else if (how == QLatin1String("lower")) {
        Fields signedFields = withSign(fields, key);
        // withSign appends the signature last, so last() is the sign. The notice must still pay,
        // which means the hex digits are compared without regard to case.
        signedFields.last().second = signedFields.last().second.toLower();
        form = noticeForm(signedFields);
    } else if (how == QLatin1String("unsigned") || how == QLatin1String("no sign, right amount")) {
        form = noticeForm(fields);
        if (how == QLatin1String("unsigned"))
            form += "&sign=";
    } else if (how == QLatin1String("wrong")) {
        // An HMAC-SHA256 is 32 bytes, or 64 hex digits, so this wrong sign has the right length
        // and alphabet and differs only in its value.
        fields.append({QStringLiteral("sign"), QString(64, QLatin1Char('A'))});
        form = noticeForm(fields);
    } else if (how == QLatin1String("other key")) {
        // The signature is properly made but with the other provider's key, so this row fails if
        // the server accepts either key at either address.
        form = noticeForm(withSign(fields, noticeKey(f, "wxpay_notify_key")));
    } else if (how == QLatin1String("altered amount") || how == QLatin1String("altered order")) {
        // Signing comes first and the change after it, so the sign still belongs to the old
        // values: 25.00 yuan becomes 0.01, or P220051 becomes P220052.
        Fields signedFields = withSign(fields, key);
        for (auto &field : signedFields) {
            if (how == QLatin1String("altered amount") && field.first == QLatin1String("total_fee"))
                field.second = QStringLiteral("0.01");
            if (how == QLatin1String("altered order") && field.first == QLatin1String("out_trade_no"))
                field.second = QStringLiteral("P220052");
        }
        // The pay order named by the altered notice must exist and be unpaid. Otherwise the notice
        // could fail just because it names an unknown order, and the row would say nothing of the
        // signature.
        noticeOrder(f, QStringLiteral("220052"), 2500);
        form = noticeForm(signedFields);
    } else if (how == QLatin1String("twice")) {
        // Signed for one pay order; a reader of the first value would pay another.
        form = "out_trade_no=P220052&" + noticeForm(withSign(fields, key));
        // As with the altered order, the unsigned first value has to name an order that could be
        // paid, so that a payment landing there is seen by the count below.
        noticeOrder(f, QStringLiteral("220052"), 2500);
    } else if (how == QLatin1String("no trade")) {
        // The trade number is taken out before signing, so the signature is right for what is sent
        // and the answer is 400, not 403.
        fields.removeIf([](const auto &field) { return field.first == QLatin1String("trade_no"); });
        form = noticeForm(withSign(fields, key));
    }
    const auto result = postNotice(f, QStringLiteral("/pay/alipay/notify"), form);
    QVERIFY(result.finished);
    QCOMPARE(result.status, status);
    // The body must be exactly "success" when the notice paid and must not be that otherwise,
    // since this word is what tells the provider that its notice was taken.
    QCOMPARE(result.body == "success", paid);
    const QVariantMap order = noticeOrderRow(f, QStringLiteral("220051"));
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), paid ? 1 : 0);
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), paid ? 2 : 1);
    // One row in order_pays for a paid order and none otherwise: the flags on the order and the
    // record of the payment must agree.
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no = '220051'")), paid ? 1 : 0);
    // No other order was paid by a notice meant for this one, or the reverse.
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM orders WHERE order_no = '220052' AND pay_status = 1")), 0);
    // A notice that was turned down, whether with 403 or 400, leaves no row in pay_notices; its
    // trace is the log.
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices")), paid ? 1 : 0);
    // A refused notice is in the log, without the key or the sign it carried.
    const QString log = f.server.recentLog().join(QLatin1Char('\n'));
    // The row answered with 400 is left out, as its signature was right and it is not refused on
    // that ground.
    if (status == 403) {
        QVERIFY2(log.contains(QStringLiteral("alipay notice refused")), qPrintable(log));
        QVERIFY(!log.contains(QString::fromUtf8(key)));
        // Works out the signature that would have been accepted for the fields as they stand here.
        // For the altered rows that is also the sign the notice carried, since only a copy was
        // changed. A "sign" already in the list, as in the wrong-sign row, does not count.
        QVERIFY(!log.contains(Sandbox::noticeSignature(fields, key)));
    }
}

void tst_SandboxPayNotices::weChatNoticeIsTakenOnlySigned_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("paid");
    QTest::newRow("signed with the provider's key") << QString("valid") << true;
    QTest::newRow("unsigned") << QString("unsigned") << false;
    QTest::newRow("wrong sign") << QString("wrong") << false;
    QTest::newRow("signed with the Alipay key") << QString("other key") << false;
    QTest::newRow("prepay id altered after signing") << QString("altered") << false;
}

// Both orders get a prepay id before any notice is sent, so a notice can point at either of them.
// The second order must stay unpaid in every row.
void tst_SandboxPayNotices::weChatNoticeIsTakenOnlySigned()
{
    QFETCH(QString, how);
    QFETCH(bool, paid);
    Fixture f;
    noticeOrder(f, QStringLiteral("220051"), 2500);
    noticeOrder(f, QStringLiteral("220052"), 2500);
    const QString prepay = weChatPrepay(f, QStringLiteral("P220051"));
    const QString otherPrepay = weChatPrepay(f, QStringLiteral("P220052"));
    // weChatPrepay gives an empty string when anything in the reply is missing. Without this check
    // the refusal rows could pass with a notice that points at no pay order.
    QVERIFY(!prepay.isEmpty() && !otherPrepay.isEmpty());
    const QByteArray key = noticeKey(f, "wxpay_notify_key");
    Fields fields = weChatPaid(prepay, QStringLiteral("4200000001"));
    // The unsigned row matches no branch, so its fields go out just as weChatPaid made them, with
    // no "sign".
    if (how == QLatin1String("valid")) {
        fields = withSign(fields, key);
    } else if (how == QLatin1String("wrong")) {
        fields.append({QStringLiteral("sign"), QStringLiteral("0123456789ABCDEF")});
    } else if (how == QLatin1String("other key")) {
        fields = withSign(fields, noticeKey(f, "alipay_notify_key"));
    } else if (how == QLatin1String("altered")) {
        fields = withSign(fields, key);
        // Index 2 is prepay_id in the list weChatPaid builds, so a change of order there must be
        // followed here. The sign was made for the first order's prepay id and no longer fits.
        fields[2].second = otherPrepay;
    }
    const auto result = postNotice(f, QStringLiteral("/pay/wxpay/notify"), noticeForm(fields));
    QVERIFY(result.finished);
    QCOMPARE(result.status, paid ? 200 : 403);
    QCOMPARE(noticeOrderRow(f, QStringLiteral("220051")).value(QStringLiteral("pay_status")).toInt(), paid ? 1 : 0);
    QCOMPARE(noticeOrderRow(f, QStringLiteral("220052")).value(QStringLiteral("pay_status")).toInt(), 0);
    if (!paid)
        QVERIFY(f.server.recentLog().join(QLatin1Char('\n')).contains(QStringLiteral("wxpay notice refused")));
}

// Seen through the order list as the buyer sees it: a forged notice paid nothing.
void tst_SandboxPayNotices::forgedNoticeLeavesTheOrderUnpaidForItsBuyer()
{
    Fixture f;
    noticeOrder(f, QStringLiteral("220051"), 2500);
    Fields forged = alipayPaid(QStringLiteral("P220051"), QStringLiteral("25.00"));
    // The form and the sign's format are those of a real notice; only the key differs. The
    // sign_type added next does not help it either, and the answer is still 403.
    forged.append({QStringLiteral("sign"), Sandbox::noticeSignature(forged, "a guessed key")});
    forged.append({QStringLiteral("sign_type"), QStringLiteral("HMAC-SHA256")});
    QCOMPARE(postNotice(f, QStringLiteral("/pay/alipay/notify"), noticeForm(forged)).status, 403);
    const auto listed = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                   {{QStringLiteral("seller_id"), 1001},
                                    {QStringLiteral("state"), QString()},
                                    {QStringLiteral("order_no"), QStringLiteral("220051")},
                                    {QStringLiteral("dataFrom"), 1},
                                    {QStringLiteral("dataLength"), 1}});
    const QJsonArray orders = listed.reply().value(QStringLiteral("Data")).toArray();
    // The count is checked before the first element is read, so that a missing order shows up as
    // such and not as zeros in the fields.
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders.first().toObject().value(QStringLiteral("pay_status")).toInt(), 0);
    QCOMPARE(orders.first().toObject().value(QStringLiteral("status")).toInt(), 1);
    QVERIFY(orders.first().toObject().value(QStringLiteral("pay")).toArray().isEmpty());
}

void tst_SandboxPayNotices::secondPaymentIsKeptForARefund_data()
{
    QTest::addColumn<QString>("provider");
    // True means the second notice repeats the first trade number and so is the same payment;
    // false means a new number and so a second payment of the same money.
    QTest::addColumn<bool>("sameTrade");
    QTest::newRow("Alipay: the same trade noticed again") << QString("alipay") << true;
    QTest::newRow("Alipay: another trade for the paid order") << QString("alipay") << false;
    QTest::newRow("WeChat Pay: the same transaction again") << QString("wxpay") << true;
    QTest::newRow("WeChat Pay: another transaction for the paid order") << QString("wxpay") << false;
}

// Pays the order once, then sends a second notice for the same pay order and looks at where it
// ended up. The same steps serve both providers, as only the address, the key and the fields
// differ.
void tst_SandboxPayNotices::secondPaymentIsKeptForARefund()
{
    QFETCH(QString, provider);
    QFETCH(bool, sameTrade);
    Fixture f;
    noticeOrder(f, QStringLiteral("220051"), 2500);
    const bool alipay = provider == QLatin1String("alipay");
    const QString path = alipay ? QStringLiteral("/pay/alipay/notify") : QStringLiteral("/pay/wxpay/notify");
    const QByteArray key = noticeKey(f, alipay ? "alipay_notify_key" : "wxpay_notify_key");
    // Fetched once, while the order is still unpaid, and used in both notices, so that these
    // differ in nothing but the trade number and the sign that follows from it.
    const QString prepay = alipay ? QString() : weChatPrepay(f, QStringLiteral("P220051"));
    // Signs anew for each trade number, so the second notice is as valid as the first and is
    // judged by its trade, not by its signature.
    const auto notice = [&](const QString &trade) {
        return noticeForm(withSign(alipay ? alipayPaid(QStringLiteral("P220051"), QStringLiteral("25.00"), trade)
                                          : weChatPaid(prepay, trade),
                                   key));
    };
    QCOMPARE(postNotice(f, path, notice(QStringLiteral("4200000001"))).status, 200);
    const auto second = postNotice(f, path, notice(sameTrade ? QStringLiteral("4200000001") : QStringLiteral("4200000002")));
    // Answered either way, so that the provider stops sending it; the order is paid once.
    QCOMPARE(second.status, 200);
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no = '220051'")), 1);
    QCOMPARE(noticeOrderRow(f, QStringLiteral("220051")).value(QStringLiteral("pay_status")).toInt(), 1);
    const auto refunds = f.server.store().all(QStringLiteral("SELECT * FROM pay_notices WHERE refund = 1"));
    // Together with the next check: the first payment leaves one row with refund = 0. The same
    // trade adds nothing, while another trade adds one row with refund = 1, making two rows in
    // all.
    QCOMPARE(refunds.size(), sameTrade ? 0 : 1);
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE refund = 0")), 1);
    const bool logged = f.server.recentLog().join(QLatin1Char('\n')).contains(QStringLiteral("double payment"));
    QCOMPARE(logged, !sameTrade);
    if (!sameTrade) {
        const QVariantMap refund = refunds.first();
        QCOMPARE(refund.value(QStringLiteral("pay_orderid")).toString(), QStringLiteral("P220051"));
        QCOMPARE(refund.value(QStringLiteral("trade_no")).toString(), QStringLiteral("4200000002"));
        QCOMPARE(refund.value(QStringLiteral("amount")).toLongLong(), 2500);
        // The kept payment records which provider it came from, 7 for Alipay and 9 for WeChat Pay,
        // the same 9 that weChatPrepay asks with.
        QCOMPARE(refund.value(QStringLiteral("payment_id")).toInt(), alipay ? 7 : 9);
    }
}

void tst_SandboxPayNotices::latePaymentIsKeptForARefund_data()
{
    // The road picks how the pay order is brought to a state where it takes no money, and
    // paymentId and fen are what the kept refund must show. The bounty's 500 fen is the "5.00"
    // asked for in its branch of the test.
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<qint64>("fen");
    QTest::newRow("Alipay, the order cancelled") << QString("alipay") << 7 << qint64(2500);
    QTest::newRow("WeChat Pay, prepaid, the order cancelled") << QString("wxpay") << 9 << qint64(2500);
    QTest::newRow("Alipay transfer reported, the order cancelled") << QString("transfer") << 20 << qint64(2500);
    QTest::newRow("a gold trade closed") << QString("gold") << 7 << qint64(5000);
    QTest::newRow("the escrow of a cancelled bounty task") << QString("bounty") << 7 << qint64(500);
}

// The provider took the buyer's money though the pay order takes none any more: the notice is
// taken, so that the provider stops sending it, and the payment kept to refund; no seller's
// money and nothing bought changes.
void tst_SandboxPayNotices::latePaymentIsKeptForARefund()
{
    QFETCH(QString, road);
    QFETCH(int, paymentId);
    QFETCH(qint64, fen);
    Fixture f;
    const QString alipayPath = QStringLiteral("/pay/alipay/notify");
    const QByteArray alipayKey = noticeKey(f, "alipay_notify_key");
    QString payOrderId = QStringLiteral("P220061");
    QString prepay;
    // Sixteen digits taken twice make 32, cut to 28: "2016050121001004201605012100". The seller
    // reports this number before the cancel, and the kept payment must show it later.
    const QString transferTrade = QStringLiteral("2016050121001004").repeated(2).left(28);
    const auto cancelOrder = [&] {
        QCOMPARE(noticeAsk(f, QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                           {{QStringLiteral("orderAction"), QStringLiteral("cancelorder_info")},
                            {QStringLiteral("seller_id"), 1001},
                            {QStringLiteral("pay_orderid"), payOrderId}})
                     .code(),
                 QStringLiteral("0000"));
    };
    if (road == u"gold") {
        payOrderId = QStringLiteral("GT760103"); // closed before any payment
    } else if (road == u"bounty") {
        // Both calls send the same task and amount and differ only in the action, so the pay order
        // made by the first belongs to the task the second cancels.
        const auto bounty = [&](const QString &action) {
            return noticeAsk(f, QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"),
                             {{QStringLiteral("RewardTaskAction"), action},
                              {QStringLiteral("seller_id"), Sandbox::Seed::merchant.sellerId},
                              {QStringLiteral("t_id"), QStringLiteral("860002")},
                              {QStringLiteral("amount"), QStringLiteral("5.00")}},
                             Sandbox::Seed::merchant);
        };
        const auto pay = bounty(QStringLiteral("add_reward_task_pay_info"));
        QCOMPARE(pay.code(), QStringLiteral("0000"));
        payOrderId = pay.reply().value(QStringLiteral("Data")).toString();
        // The pay order has to be made before the task is cancelled, because the case is a payment
        // under way when its task ends.
        QCOMPARE(bounty(QStringLiteral("cancel_reward_task")).code(), QStringLiteral("0000"));
    } else {
        noticeOrder(f, QStringLiteral("220061"), fen);
        // A prepay id is fetched, or a transfer reported, while the order is still open; the
        // cancel comes after, as it does when a buyer has already begun to pay.
        if (road == u"wxpay")
            prepay = weChatPrepay(f, payOrderId);
        if (road == u"transfer") {
            QCOMPARE(noticeAsk(f, QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"),
                               {{QStringLiteral("AliTransferAction"), QStringLiteral("set_alitransfer_order")},
                                {QStringLiteral("seller_id"), 1001},
                                {QStringLiteral("orderNo"), QStringLiteral("220061")},
                                {QStringLiteral("ali_tradeNo"), transferTrade}})
                         .code(),
                     QStringLiteral("0000"));
        }
        cancelOrder();
    }
    // Taken after the cancel, so that whatever the cancel changed is part of the starting point
    // and only the effect of the notice is measured.
    const QString before = noticeMoneyState(f);
    const QString trade = road == u"transfer" ? transferTrade : QStringLiteral("4200000061");
    const auto notify = [&] {
        // A transfer brings no signed notice. It is marked as handled by order number alone, and
        // its trade number is the one the seller reported earlier.
        if (road == u"transfer") {
            const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("order_no"), QStringLiteral("220061")}}).toJson();
            return f.client->post(QStringLiteral("/sandbox/orders/transfer-handled"), body, QByteArray(), "application/json");
        }
        if (road == u"wxpay")
            return postNotice(f, QStringLiteral("/pay/wxpay/notify"),
                              noticeForm(withSign(weChatPaid(prepay, trade), noticeKey(f, "wxpay_notify_key"))));
        return postNotice(f, alipayPath,
                          noticeForm(withSign(alipayPaid(payOrderId, Sandbox::yuanText(fen), trade), alipayKey)));
    };
    const auto taken = notify();
    QVERIFY2(taken.status == 200, taken.body.constData());
    // The whole state must be equal, so a seller credited, an order revived or a task published by
    // the late payment would all show here.
    QCOMPARE(noticeMoneyState(f), before);
    const auto refunds = f.server.store().all(QStringLiteral("SELECT * FROM pay_notices WHERE refund = 1"));
    QCOMPARE(refunds.size(), 1);
    QCOMPARE(refunds.first().value(QStringLiteral("pay_orderid")).toString(), payOrderId);
    QCOMPARE(refunds.first().value(QStringLiteral("trade_no")).toString(), trade);
    QCOMPARE(refunds.first().value(QStringLiteral("amount")).toLongLong(), fen);
    QCOMPARE(refunds.first().value(QStringLiteral("payment_id")).toInt(), paymentId);
    // Nothing may be recorded as an ordinary payment; the only notice row is the one to refund.
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE refund = 0")), 0);
    // The same trade again is kept once; nothing changes.
    if (road != u"transfer") {
        QCOMPARE(notify().status, 200);
        QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices")), 1);
        QCOMPARE(noticeMoneyState(f), before);
        QVERIFY(f.server.recentLog().join(QLatin1Char('\n')).contains(QStringLiteral("kept for a refund")));
    }
}

void tst_SandboxPayNotices::paymentOfAnotherAmountIsKeptForARefund_data()
{
    QTest::addColumn<QString>("road");
    // due is what the pay order asks and notified what the notice says was paid. One fen short and
    // one fen over are both given, so the amounts must be equal and not merely enough. For the
    // gold trade and the draw, due must match the seeded pay order, or the right payment at the
    // end would not pay.
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("notified");
    QTest::newRow("an order, a fen short") << QString("order") << qint64(2500) << qint64(2499);
    QTest::newRow("an order, a fen over") << QString("order") << qint64(2500) << qint64(2501);
    QTest::newRow("a gold trade, a fen short") << QString("gold") << qint64(8500) << qint64(8499);
    QTest::newRow("a bounty escrow, a fen over") << QString("bounty") << qint64(500) << qint64(501);
    QTest::newRow("a one-yuan draw, nothing of it") << QString("oneyuan") << qint64(100) << qint64(1);
}

// A signed payment of another amount than a still unpaid pay order is due pays nothing, and as
// the provider took it, it is kept to refund like a late payment: the notice is taken, the pay
// order stays unpaid and its right payment still pays it.
void tst_SandboxPayNotices::paymentOfAnotherAmountIsKeptForARefund()
{
    QFETCH(QString, road);
    QFETCH(qint64, due);
    QFETCH(qint64, notified);
    Fixture f;
    const QString path = QStringLiteral("/pay/alipay/notify");
    const QByteArray key = noticeKey(f, "alipay_notify_key");
    QString payOrderId;
    if (road == u"order") {
        noticeOrder(f, QStringLiteral("220071"), due);
        payOrderId = QStringLiteral("P220071");
    } else if (road == u"gold") {
        payOrderId = QStringLiteral("GT760101");
    } else if (road == u"oneyuan") {
        payOrderId = QStringLiteral("YY880001");
    } else {
        // What is left is the bounty road: the pay order is made by the service for the amount due
        // and its id is read from the reply.
        const auto pay = noticeAsk(f, QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"),
                                   {{QStringLiteral("RewardTaskAction"), QStringLiteral("add_reward_task_pay_info")},
                                    {QStringLiteral("seller_id"), Sandbox::Seed::merchant.sellerId},
                                    {QStringLiteral("t_id"), QStringLiteral("860002")},
                                    {QStringLiteral("amount"), Sandbox::yuanText(due)}},
                                   Sandbox::Seed::merchant);
        QCOMPARE(pay.code(), QStringLiteral("0000"));
        payOrderId = pay.reply().value(QStringLiteral("Data")).toString();
    }
    const QString before = noticeMoneyState(f);
    // Signs each notice for the amount it states, so a wrong amount here is what the provider
    // itself reports and not one altered on the way.
    const auto notice = [&](qint64 fen, const QString &trade) {
        return postNotice(f, path, noticeForm(withSign(alipayPaid(payOrderId, Sandbox::yuanText(fen), trade), key)));
    };
    const auto wrong = notice(notified, QStringLiteral("2016050121009001"));
    QCOMPARE(wrong.status, 200);
    QCOMPARE(wrong.body, QByteArray("success"));
    QCOMPARE(noticeMoneyState(f), before);
    const auto refunds = f.server.store().all(QStringLiteral("SELECT * FROM pay_notices WHERE refund = 1"));
    QCOMPARE(refunds.size(), 1);
    QCOMPARE(refunds.first().value(QStringLiteral("pay_orderid")).toString(), payOrderId);
    // The amount kept is the one that was paid, for instance 2499, and not the 2500 due, since
    // that is what has to go back.
    QCOMPARE(refunds.first().value(QStringLiteral("amount")).toLongLong(), notified);
    QVERIFY(f.server.recentLog().join(QLatin1Char('\n')).contains(QStringLiteral("kept for a refund")));
    // The same trade again is kept once; the right payment still pays.
    QCOMPARE(notice(notified, QStringLiteral("2016050121009001")).status, 200);
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices")), 1);
    // The right payment needs a trade number of its own: the first number is already kept for a
    // refund, and a notice with it would count as a repeat.
    QCOMPARE(notice(due, QStringLiteral("2016050121009002")).status, 200);
    // This also shows that the state string does react to a payment, which gives the earlier
    // checks for equality their worth.
    QVERIFY(noticeMoneyState(f) != before);
    // The kept refund from the wrong amount stays beside it; only the right payment counts with
    // refund = 0.
    QCOMPARE(noticeCount(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE refund = 0 AND amount = ?"), {due}), 1);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxPayNotices)
#include "tst_SandboxPayNotices.moc"
