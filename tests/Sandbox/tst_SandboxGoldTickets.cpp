// Gold tickets in the sandbox: the tabs with their counts, the sale between two users with the
// fee to the fen, cancelling, paying through a provider's notice (once, to the fen), the records
// of both sides, and orders that take only part of a ticket and give it back on a cancel.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/NoticeSignature.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonDocument>
#include <QUrl>

using namespace SandboxTest;

namespace {

// Service and method that carry the gold ticket calls here. The operation itself travels in the
// GoldStampAction parameter, so listing, selling, paying and cancelling all go through this one
// pair.
const QString goldService = QStringLiteral("CouponsService");
const QString goldMethod = QStringLiteral("GoldStempMain");

// Sends one gold ticket action as the given account, 1001 unless a test says otherwise. The params
// are taken by value, so adding the two common keys leaves the caller's object alone; a
// GoldStampAction or seller_id already in them is overwritten. The same account supplies both the
// session and seller_id, which keeps the two in agreement.
QJsonObject goldCall(Fixture &f, const QString &action, QJsonObject params,
                     const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    params.insert(QStringLiteral("GoldStampAction"), action);
    params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(goldService, goldMethod, params, account).reply();
}

// Reads the ticket ids in the order of the reply, so comparing lists also checks the sorting. A
// reply without Data or goldstamps gives an empty list instead of failing, so a test that could
// accept an empty list should check the reply's code or message as well.
QList<qint64> goldIds(const QJsonObject &reply)
{
    QList<qint64> ids;
    for (const QJsonValue &t : reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("goldstamps")).toArray())
        ids << t.toObject().value(QStringLiteral("goldSpId")).toInteger();
    return ids;
}

// Builds the parameters of a sale without computing anything: price, fee and receivable are passed
// as yuan strings exactly as given, so a test can send figures that disagree. A consistent set has
// receivable = price - fee, as in 33.33 - 0.67 = 32.66.
QJsonObject goldSale(qint64 ticket, qint64 buyer, const QString &price, const QString &fee, const QString &receivable,
                     const QString &mobile = QString())
{
    return {{QStringLiteral("goldStampId"), ticket}, {QStringLiteral("buyerId"), buyer},
            {QStringLiteral("payamount"), price},   {QStringLiteral("charge"), fee},
            {QStringLiteral("orderamount"), receivable}, {QStringLiteral("buyer_mobile"), mobile}};
}

qint64 goldValue(Fixture &f, const QString &sql, const QVariantList &args = {})
{
    return f.server.store().value(sql, args).toLongLong();
}

// Builds the form body a WeChat Pay notice is posted with. It carries no amount: the payment is
// found by prepay_id, and the sum has to come from what was stored for that prepay.
QByteArray goldWeChatNotice(Fixture &f, const QString &prepayId, const QString &transaction)
{
    QList<QPair<QString, QString>> fields{{QStringLiteral("prepay_id"), prepayId},
                                          {QStringLiteral("transaction_id"), transaction},
                                          {QStringLiteral("result_code"), QStringLiteral("SUCCESS")}};
    // The signature covers the three fields above and is appended afterwards, so it is not part of
    // its own input. The key is read from the same setting in the fixture's store; a key written
    // into the test would stop matching when the seed changes.
    fields.append({QStringLiteral("sign"),
                   Sandbox::noticeSignature(fields, f.server.store().setting(QStringLiteral("wxpay_notify_key")).toUtf8())});
    QByteArray form;
    // Names and values are percent-encoded after signing, so the signature is made over the plain
    // values, and a '&' or '=' within a value cannot split the form.
    for (const auto &field : fields)
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    return form;
}

// An order of two pieces of product 170001 (12.50 each, 10.00 freight) paying with gold tickets.
QJsonObject goldOrder(Fixture &f, const QList<QPair<qint64, QString>> &tickets, const QString &toPay)
{
    Sandbox::Store &store = f.server.store();
    // The goods and vendor ids are looked up instead of written here, so the order stays
    // consistent with the seeded product. COALESCE turns a product without a vendor into vendor 0,
    // which then goes into the invoice entry.
    const qint64 goods = store.value(QStringLiteral("SELECT goods_id FROM goods_products WHERE id = 170001")).toLongLong();
    const qint64 vendor = store.value(QStringLiteral("SELECT COALESCE(vendor_id, 0) FROM goods_products WHERE id = 170001")).toLongLong();
    // Each ticket goes in with the amount to take from it, not its face value. The caller must
    // pass a toPay that fits: the order comes to 25.00 + 10.00 = 35.00, so tickets of 20 and 5
    // leave 10.00 to pay.
    QJsonArray golden;
    for (const auto &ticket : tickets)
        golden.append(QJsonObject{{QStringLiteral("gid"), ticket.first}, {QStringLiteral("amount"), ticket.second}});
    const QJsonObject body{
        {QStringLiteral("order"), checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), toPay)},
        {QStringLiteral("goods"), QJsonArray{QJsonObject{{QStringLiteral("product_id"), QStringLiteral("170001")},
                                                         {QStringLiteral("goods_id"), QString::number(goods)},
                                                         {QStringLiteral("goods_price"), QStringLiteral("12.50")},
                                                         {QStringLiteral("real_price"), QStringLiteral("12.50")},
                                                         {QStringLiteral("goods_nums"), QStringLiteral("2")}}}},
        {QStringLiteral("pay"), QJsonObject{{QStringLiteral("golden_ticket"), golden}}},
        {QStringLiteral("invoice_list"), QJsonArray{QJsonObject{{QStringLiteral("vendor_id"), vendor},
                                                                {QStringLiteral("invoice_title"), QString()},
                                                                {QStringLiteral("zinvoice_type"), QStringLiteral("手机及配件")},
                                                                {QStringLiteral("note"), QString()}}}},
    };
    return f.asSeller(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), body).reply();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own Fixture, and so does each row, so changes to
// tickets, trades and wallets do not carry over and expectations can be written against the seed.
class tst_SandboxGoldTickets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabsListTheirTicketsWithCounts_data();
    void tabsListTheirTicketsWithCounts();
    void pagesFollowTheLastTicket();
    void feeTermsAndBuyerLookup();
    void saleIsRefused_data();
    void saleAtTheBoundIsPaid();
    void saleIsRefused();
    void soldTicketIsPaidOnceByTheNotice();
    void cancelGivesTheTicketBack();
    void aTicketAnUnpaidOrderHoldsIsNotSold();
    void aPriceTheFeeTakesWholeWritesNoLine();
    void recordsAndDetailForBothSides();
    void ordersTakeThePartUsed();
    void ordersRefuseTicketsTheyMayNotUse_data();
    void ordersRefuseTicketsTheyMayNotUse();
};

void tst_SandboxGoldTickets::tabsListTheirTicketsWithCounts_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("tab");
    // The column types must match the types named in QFETCH, or the row fails at run time. That is
    // why the ids are spelled out as QList<qint64> in each row.
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QString>("button");
    QTest::newRow("1001 bound") << 1001 << 0 << QList<qint64>{200001, 200002, 200003, 200004, 200005} << "立即转让";
    // Trade 760101 puts ticket 760011 into the frozen tab of both its sides. The row for 1002
    // below lists the same id, and only the button differs: the buyer can pay, the seller can just
    // wait.
    QTest::newRow("1001 frozen: pays as buyer") << 1001 << 1 << QList<qint64>{760011} << "立即付款";
    QTest::newRow("1001 invalid") << 1001 << 2 << QList<qint64>{200006} << "已经使用";
    QTest::newRow("1002 bound") << 1002 << 0 << QList<qint64>{200007, 760012, 760014} << "立即转让";
    QTest::newRow("1002 frozen: waits as seller") << 1002 << 1 << QList<qint64>{760011} << "等待付款";
    QTest::newRow("1002 invalid") << 1002 << 2 << QList<qint64>{760013, 760015} << "已经过期";
}

void tst_SandboxGoldTickets::tabsListTheirTicketsWithCounts()
{
    QFETCH(int, account);
    QFETCH(int, tab);
    QFETCH(QList<qint64>, ids);
    QFETCH(QString, button);
    Fixture f;
    // Any account number other than 1001 falls to the merchant, who is 1002. A row for a third
    // account needs a further case here and in the expected counts below.
    const auto &who = account == 1001 ? Sandbox::Seed::seller : Sandbox::Seed::merchant;
    const QJsonObject reply = goldCall(f, QStringLiteral("get_goldstamp"),
                                       {{QStringLiteral("goldStampId"), 0}, {QStringLiteral("goldStamp_type"), tab}}, who);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(goldIds(reply), ids);
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    // The notice says what a trade takes: the fee from each side, as the trade does.
    const QString illus = data.value(QStringLiteral("illus")).toString();
    QVERIFY2(illus.contains(QStringLiteral("卖家与买家各付一份手续费")), qPrintable(illus));
    const QJsonObject first = data.value(QStringLiteral("goldstamps")).toArray().first().toObject();
    QCOMPARE(first.value(QStringLiteral("btn_txt")).toString(), button);
    // State 1 goes with the two buttons that can be pressed, transfer and pay. Waiting, used and
    // expired tickets carry 0.
    QCOMPARE(first.value(QStringLiteral("state")).toInt(), button == u"立即转让" || button == u"立即付款" ? 1 : 0);
    QVERIFY(first.value(QStringLiteral("beginDt")).toString().startsWith(QStringLiteral("/Date(")));
    const QJsonObject counts = data.value(QStringLiteral("goldStampTypeNum")).toObject();
    // The reply counts all three tabs whichever one was asked for, so the expected figures depend
    // on the account alone. They equal the lengths of the id lists in the data rows, and a new
    // seeded ticket changes both places.
    const QList<qint64> expected = account == 1001 ? QList<qint64>{5, 1, 1} : QList<qint64>{3, 1, 2};
    QCOMPARE(counts.value(QStringLiteral("BindGoldStamps")).toInteger(), expected[0]);
    QCOMPARE(counts.value(QStringLiteral("FrozenGoldStamps")).toInteger(), expected[1]);
    QCOMPARE(counts.value(QStringLiteral("InvaildGoldStamps")).toInteger(), expected[2]);
}

void tst_SandboxGoldTickets::pagesFollowTheLastTicket()
{
    Fixture f;
    // Twelve tickets of 1.00 join the five seeded ones, 17 in all, which is more than one page of
    // ten. Their ids lie above the seeded ones, so they sort behind them.
    for (int i = 0; i < 12; ++i)
        f.server.store().exec(QStringLiteral("INSERT INTO gold_tickets (id, owner, amount) VALUES (?, 1001, 100)"), {760200 + i});
    const QJsonObject first = goldCall(f, QStringLiteral("get_goldstamp"), {{QStringLiteral("goldStampId"), 0}, {QStringLiteral("goldStamp_type"), 0}});
    QCOMPARE(goldIds(first).size(), 10);
    // The last id of a page is the cursor for the next. Page one holds 200001 to 200005 and 760200
    // to 760204, so asking with 760204 must bring the seven tickets from 760205 on, with none
    // repeated or left out.
    const QJsonObject second = goldCall(f, QStringLiteral("get_goldstamp"),
                                        {{QStringLiteral("goldStampId"), goldIds(first).last()}, {QStringLiteral("goldStamp_type"), 0}});
    // The parentheses around the list are needed: QCOMPARE is a macro, and the preprocessor would
    // take the commas within bare braces as separators between its arguments.
    QCOMPARE(goldIds(second), (QList<qint64>{760205, 760206, 760207, 760208, 760209, 760210, 760211}));
    // The wallet follows the usable tickets: 50.00 + 12 × 1.00, 17 of them.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_amount FROM wallets WHERE seller_id = 1001")), 6200);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_count FROM wallets WHERE seller_id = 1001")), 17);
}

void tst_SandboxGoldTickets::feeTermsAndBuyerLookup()
{
    Fixture f;
    const QJsonObject terms = goldCall(f, QStringLiteral("get_goldstamp_payinfo"), {}).value(QStringLiteral("Data")).toObject();
    // The rate is a percentage: 2.0 means 2 of every 100, so a price of 1000.00 costs 20.00. The
    // minimum is in yuan and applies where the percentage gives less.
    QCOMPARE(terms.value(QStringLiteral("charge_rate")).toDouble(), 2.0);
    QCOMPARE(terms.value(QStringLiteral("min_charge")).toDouble(), 0.1);
    QCOMPARE(terms.value(QStringLiteral("handle_charge")).toInt(), 1);
    // The smallest fee is small beside the tickets: the smallest one (200005, 2.00) sold at 1.50
    // still leaves its seller 1.40.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT MIN(amount) FROM gold_tickets WHERE used = 0 AND amount > 0")), 200);
    // Two percent of 1.50 is 0.03, below the minimum, so the fee is 0.10 and the seller receives
    // 1.50 - 0.10 = 1.40.
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"),
                      goldSale(200005, 1002, QStringLiteral("1.50"), QStringLiteral("0.10"), QStringLiteral("1.40")))
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    const QJsonObject buyer = goldCall(f, QStringLiteral("get_simple_seller"), {{QStringLiteral("get_mobile"), QStringLiteral("13800000002")}});
    QCOMPARE(buyer.value(QStringLiteral("Data")).toObject().value(QStringLiteral("get_sellerId")).toInteger(), 1002);
    QCOMPARE(buyer.value(QStringLiteral("Data")).toObject().value(QStringLiteral("nick_name")).toString(), QStringLiteral("王记商行"));
    // The lookup refuses an unregistered number and the caller's own number with different
    // messages, so the seller learns of either before offering a sale.
    QCOMPARE(goldCall(f, QStringLiteral("get_simple_seller"), {{QStringLiteral("get_mobile"), QStringLiteral("13900000000")}})
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("该手机号未注册"));
    QCOMPARE(goldCall(f, QStringLiteral("get_simple_seller"), {{QStringLiteral("get_mobile"), QStringLiteral("13800000001")}})
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("不能与自己交易"));
}

void tst_SandboxGoldTickets::saleIsRefused_data()
{
    // Ids are cast to qint64 in the rows because addData checks the type of each value against its
    // column; a plain int would not match.
    QTest::addColumn<qint64>("ticket");
    QTest::addColumn<qint64>("buyer");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<QString>("message");
    // The figures agree with each other here, 0.00 - 0.10 = -0.10, so the refusal must come from
    // the price itself. The message also shows that the price is tested before the negative
    // receivable.
    QTest::newRow("price 0") << qint64(200001) << qint64(1002) << "0.00" << "0.10" << "-0.10" << "交易金额须大于0";
    QTest::newRow("fee a fen off") << qint64(200001) << qint64(1002) << "1000.00" << "19.99" << "980.01" << "手续费有误，应为20.00";
    QTest::newRow("receivable a fen off") << qint64(200001) << qint64(1002) << "100.00" << "2.00" << "98.01" << "应收款有误，应为98.00";
    // The fee is the minimum of 0.10 and the receivable is worked out correctly as 0.05 - 0.10 =
    // -0.05. Nothing is miscalculated, so only the rule against a negative receivable can refuse
    // it.
    QTest::newRow("smallest fee above the price") << qint64(200001) << qint64(1002) << "0.05" << "0.10" << "-0.05" << "应收款不能为负";
    // From here to the unknown buyer the fee of 5.00 is wrong on purpose, since 2% of 10.00 is
    // 0.20. The expected messages speak of the ticket or the buyer, so these rows also pin down
    // that those checks come before the fee check.
    QTest::newRow("foreign ticket") << qint64(200007) << qint64(1002) << "10.00" << "5.00" << "5.00" << "该金票不可交易";
    QTest::newRow("used ticket") << qint64(200006) << qint64(1002) << "10.00" << "5.00" << "5.00" << "该金票不可交易";
    QTest::newRow("frozen ticket") << qint64(760011) << qint64(1002) << "10.00" << "5.00" << "5.00" << "该金票不可交易";
    QTest::newRow("to oneself") << qint64(200001) << qint64(1001) << "10.00" << "5.00" << "5.00" << "不能与自己交易";
    QTest::newRow("unknown buyer") << qint64(200001) << qint64(999999) << "10.00" << "5.00" << "5.00" << "买家不存在";
    // Three decimals cannot be expressed in fen, so the price is refused as malformed and not
    // rounded to 1.00 or 1.01.
    QTest::newRow("price not an amount") << qint64(200001) << qint64(1002) << "1.005" << "5.00" << "-3.99" << "交易金额有误";
    // Fee and receivable are right for this price: 2% of 100000.01 rounds to 2000.00 and leaves
    // 98000.01. Only the upper bound of 100000.00 can refuse the sale.
    QTest::newRow("price a fen above the bound")
        << qint64(200001) << qint64(1002) << "100000.01" << "2000.00" << "98000.01" << "交易金额有误";
    QTest::newRow("price no notice can pay")
        << qint64(200001) << qint64(1002) << "9999999999999.99" << "200000000000.00" << "9799999999999.99" << "交易金额有误";
}

// The highest price a sale takes is paid by its notice: price and fee fit what a notice carries.
void tst_SandboxGoldTickets::saleAtTheBoundIsPaid()
{
    Fixture f;
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"),
                      goldSale(200001, 1002, QStringLiteral("100000.00"), QStringLiteral("2000.00"), QStringLiteral("98000.00")))
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    const QString payOrder = f.server.store().value(QStringLiteral("SELECT pay_orderid FROM gold_trades WHERE ticket_id = 200001"
                                                                   " AND state = 0")).toString();
    // The buyer pays the price plus a fee of its own: 100000.00 + 2000.00 = 102000.00, or 10200000
    // fen. The marking is called directly here, without a posted notice, and it must hand the
    // ticket over to 1002.
    const auto marked = Sandbox::Handlers::markPayOrderPaid(f.server.store(), payOrder, 10200000, 7, QStringLiteral("T9"),
                                                            QStringLiteral("2026-12-17 12:00:00"));
    QCOMPARE(marked.outcome, Sandbox::Handlers::PayMarking::Paid);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 200001")), 1002);
}

void tst_SandboxGoldTickets::saleIsRefused()
{
    QFETCH(qint64, ticket);
    QFETCH(qint64, buyer);
    QFETCH(QString, price);
    QFETCH(QString, fee);
    QFETCH(QString, receivable);
    QFETCH(QString, message);
    Fixture f;
    const QJsonObject reply = goldCall(f, QStringLiteral("set_goldstamp_pay"), goldSale(ticket, buyer, price, fee, receivable));
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), message);
    // The seed holds three trades, 760101 to 760103. A count still at 3 shows that the refusal
    // came before a trade was written, and the next check that ticket 200001 was not left frozen.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM gold_trades")), 3);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT frozen FROM gold_tickets WHERE id = 200001")), 0);
}

void tst_SandboxGoldTickets::soldTicketIsPaidOnceByTheNotice()
{
    Fixture f;
    // Read before the sale so that the later check rests on the difference, not on the seeded
    // balance.
    const qint64 balanceBefore = goldValue(f, QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001"));
    // An amount that needs rounding: 2% of 33.33 is 0.6666, which becomes 0.67. The seller is left
    // with 33.33 - 0.67 = 32.66.
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"),
                      goldSale(200001, 1002, QStringLiteral("33.33"), QStringLiteral("0.67"), QStringLiteral("32.66"),
                               QStringLiteral("13800000002")))
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    // Frozen for the seller, waiting for the buyer's payment on the buyer's side.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_amount FROM wallets WHERE seller_id = 1001")), 2000);
    const QJsonObject buyerTab = goldCall(f, QStringLiteral("get_goldstamp"),
                                          {{QStringLiteral("goldStampId"), 0}, {QStringLiteral("goldStamp_type"), 1}},
                                          Sandbox::Seed::merchant);
    QVERIFY(goldIds(buyerTab).contains(200001));
    const QJsonObject trade = goldCall(f, QStringLiteral("get_goldsporder_buyerinfo"), {{QStringLiteral("goldStampId"), 200001}},
                                       Sandbox::Seed::merchant)
                                  .value(QStringLiteral("Data")).toObject().value(QStringLiteral("order_detl")).toObject();
    // The buyer's view shows price plus fee, 33.33 + 0.67 = 34.00, and names the seller as the
    // other side.
    QCOMPARE(trade.value(QStringLiteral("real_amount")).toDouble(), 34.0);
    QCOMPARE(trade.value(QStringLiteral("trade_nickname")).toString(), QStringLiteral("小李优选"));
    const qint64 orderId = trade.value(QStringLiteral("orderId")).toInteger();
    // Only the buyer gets pay fields; WeChat Pay's prepay carries the payable amount.
    QCOMPARE(goldCall(f, QStringLiteral("get_goldsporder_payinfo"),
                      {{QStringLiteral("goldstampOrderId"), orderId}, {QStringLiteral("payment_id"), 9}})
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("交易不存在"));
    const QJsonObject pay = goldCall(f, QStringLiteral("get_goldsporder_payinfo"),
                                     {{QStringLiteral("goldstampOrderId"), orderId}, {QStringLiteral("payment_id"), 9}},
                                     Sandbox::Seed::merchant);
    // Data is a string that itself contains JSON here, so it has to be parsed a second time to
    // reach the prepay id.
    const QString prepayId = QJsonDocument::fromJson(pay.value(QStringLiteral("Data")).toString().toUtf8())
                                 .object().value(QStringLiteral("prepayid")).toString();
    QVERIFY(!prepayId.isEmpty());
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM wx_prepays WHERE prepay_id = ?"), {prepayId}), 3400);

    // The same signed notice is posted twice, as a provider may do when it saw no answer. The
    // repeat must also get 200, and the checks below are made only after both, so a second credit
    // or transfer would show.
    for (int i = 0; i < 2; ++i) {
        const auto answer = f.client->post(QStringLiteral("/pay/wxpay/notify"),
                                           goldWeChatNotice(f, prepayId, QStringLiteral("4200000000760001")), QByteArray(),
                                           "application/x-www-form-urlencoded");
        QCOMPARE(answer.status, 200);
    }
    QCOMPARE(goldValue(f, QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 200001")), 1002);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT frozen FROM gold_tickets WHERE id = 200001")), 0);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT state FROM gold_trades WHERE id = ?"), {orderId}), 1);
    // The receivable once, however often the provider repeats its notice.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")), balanceBefore + 3266);
    // The buyer's wallet grows by the ticket's face value of 30.00, not by the price of 33.33 or
    // the 34.00 paid: 370.00 becomes 400.00.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_amount FROM wallets WHERE seller_id = 1002")), 37000 + 3000);
}

void tst_SandboxGoldTickets::cancelGivesTheTicketBack()
{
    Fixture f;
    // Only a side of the trade may cancel it; the seeded open trade 760101 is 1002's sale to 1001.
    Fixture *fx = &f;
    const auto cancel = [fx](const Sandbox::SeedAccount &who) {
        return goldCall(*fx, QStringLiteral("cancle_goldsporder"), {{QStringLiteral("goldstampOrderId"), 760101}}, who)
            .value(QStringLiteral("Message")).toString();
    };
    // The outsider gets the answer for a missing trade and so does not learn that it exists. Then
    // 1001 cancels as the buyer, and a second cancel is refused because the trade is closed, a
    // different message from the outsider's.
    QCOMPARE(cancel(Sandbox::Seed::promoter), QStringLiteral("交易不存在"));
    QCOMPARE(cancel(Sandbox::Seed::seller), QStringLiteral("成功"));
    QCOMPARE(cancel(Sandbox::Seed::seller), QStringLiteral("该交易已完成或已关闭"));
    QCOMPARE(goldValue(f, QStringLiteral("SELECT frozen FROM gold_tickets WHERE id = 760011")), 0);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 760011")), 1002);
    QVERIFY(goldIds(goldCall(f, QStringLiteral("get_goldstamp"), {{QStringLiteral("goldStampId"), 0}, {QStringLiteral("goldStamp_type"), 0}},
                             Sandbox::Seed::merchant))
                .contains(760011));
    // A notice for the closed trade pays nothing: the payment is kept to refund.
    const auto marked = Sandbox::Handlers::markPayOrderPaid(f.server.store(), QStringLiteral("GT760101"), 8500, 7,
                                                            QStringLiteral("T1"), QStringLiteral("2026-12-17 10:00:00"));
    // The late payment must leave a trace without reviving the trade: the ticket stays with 1002,
    // the trade stays in state 2, and the 85.00 is recorded in pay_notices with its refund mark
    // set.
    QCOMPARE(marked.outcome, Sandbox::Handlers::PayMarking::LatePayment);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 760011")), 1002);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT state FROM gold_trades WHERE id = 760101")), 2);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE pay_orderid = 'GT760101' AND refund = 1"
                                         " AND amount = 8500")),
             1);
}

void tst_SandboxGoldTickets::aTicketAnUnpaidOrderHoldsIsNotSold()
{
    // 20.00 of ticket 200001 (30.00) on an order that waits for its 15.00: a cancel gives that
    // part back to the ticket, so the ticket is not sold meanwhile, or the buyer would get it.
    Fixture f;
    checkoutPrepare(f);
    const QJsonObject order = goldOrder(f, {{200001, QStringLiteral("20")}}, QStringLiteral("15.00"));
    QCOMPARE(order.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    // A sale that is correct in itself: 2% of 20.00 is 0.40, leaving 19.60. The same object is
    // sent again after the cancel, so the order's hold on the ticket is all that separates refusal
    // from success.
    const QJsonObject sale = goldSale(200001, 1002, QStringLiteral("20.00"), QStringLiteral("0.40"), QStringLiteral("19.60"));
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"), sale).value(QStringLiteral("Message")).toString(),
             QStringLiteral("该金票正被待付款订单使用，取消订单后方可转让"));
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM gold_trades")), 3);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT frozen FROM gold_tickets WHERE id = 200001")), 0);
    // Cancelled, the order gives its part back to the owner, who may then sell the whole ticket.
    f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
               {{QStringLiteral("orderAction"), QStringLiteral("cancelorder_info")},
                {QStringLiteral("pay_orderid"), order.value(QStringLiteral("Data")).toObject().value(QStringLiteral("pay_orderId"))},
                {QStringLiteral("seller_id"), 1001}});
    // The reply to the cancel is not looked at; this line proves that it worked. The order had
    // left 10.00 on the ticket, and its 20.00 comes back to make 30.00.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200001")), 3000);
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"), sale).value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
}

void tst_SandboxGoldTickets::aPriceTheFeeTakesWholeWritesNoLine()
{
    // Sold at 0.10, the smallest fee: the seller receives nothing, and its statement stays as it was.
    Fixture f;
    // The whole statement is kept, ids and notes included, not just a sum. A line of 0 fen would
    // leave the sum unchanged but would still differ from this list.
    const QList<QVariantMap> before = f.server.store().all(
        QStringLiteral("SELECT id, fen, note FROM money_flows WHERE seller_id = 1001 ORDER BY id"));
    // A receivable of exactly 0.00 is allowed, while the refusal rows show that a negative one is
    // not. This is the lowest price that can be sold.
    QCOMPARE(goldCall(f, QStringLiteral("set_goldstamp_pay"),
                      goldSale(200003, 1002, QStringLiteral("0.10"), QStringLiteral("0.10"), QStringLiteral("0.00")))
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    const QString payOrder
        = f.server.store().value(QStringLiteral("SELECT pay_orderid FROM gold_trades WHERE ticket_id = 200003")).toString();
    // The buyer still pays both parts, 0.10 for the price and 0.10 for the fee, so 20 fen settle
    // the trade and the ticket changes hands.
    QCOMPARE(Sandbox::Handlers::markPayOrderPaid(f.server.store(), payOrder, 20, 7, QStringLiteral("T5"),
                                                 QStringLiteral("2026-12-17 12:00:00"))
                 .outcome,
             Sandbox::Handlers::PayMarking::Paid);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 200003")), 1002);
    QCOMPARE(f.server.store().all(QStringLiteral("SELECT id, fen, note FROM money_flows WHERE seller_id = 1001 ORDER BY id")), before);
}

void tst_SandboxGoldTickets::recordsAndDetailForBothSides()
{
    Fixture f;
    // Returns the trade ids in reply order for one account and one record type; a last_orderId of
    // 0 asks for the first page. The expected lists show the newest trade first, the reverse of
    // the ticket tabs.
    const auto list = [&f](const Sandbox::SeedAccount &who, int type) {
        QList<qint64> ids;
        for (const QJsonValue &o : goldCall(f, QStringLiteral("get_goldstamp_orders"),
                                            {{QStringLiteral("type"), type}, {QStringLiteral("last_orderId"), 0}}, who)
                                       .value(QStringLiteral("Data")).toArray())
            ids << o.toObject().value(QStringLiteral("orderId")).toInteger();
        return ids;
    };
    QCOMPARE(list(Sandbox::Seed::seller, 0), (QList<qint64>{760103, 760102, 760101}));
    // Type 1 lists what the account sold and type 2 what it bought: 1001 is the seller of 760102
    // and the buyer of 760101.
    QCOMPARE(list(Sandbox::Seed::seller, 1), QList<qint64>{760102});
    QCOMPARE(list(Sandbox::Seed::seller, 2), QList<qint64>{760101});
    QCOMPARE(list(Sandbox::Seed::merchant, 3), QList<qint64>{760103});
    QVERIFY(list(Sandbox::Seed::promoter, 0).isEmpty());

    const auto detail = [&f](const Sandbox::SeedAccount &who) {
        return goldCall(f, QStringLiteral("get_goldsporder_info"), {{QStringLiteral("goldstampOrderId"), 760102}}, who)
            .value(QStringLiteral("Data")).toObject().value(QStringLiteral("order_detl")).toObject();
    };
    // One trade seen from both sides. The price is 300.00 and each side bears 6.00 of fee, so
    // real_amount is 294.00 for the seller and 306.00 for the buyer. tradeId names the other
    // party, not the account that asks.
    const QJsonObject sold = detail(Sandbox::Seed::seller);
    QCOMPARE(sold.value(QStringLiteral("is_sell")).toInt(), 1);
    QCOMPARE(sold.value(QStringLiteral("real_amount")).toDouble(), 294.0);
    QCOMPARE(sold.value(QStringLiteral("tradeId")).toInteger(), 1002);
    const QJsonObject bought = detail(Sandbox::Seed::merchant);
    QCOMPARE(bought.value(QStringLiteral("is_sell")).toInt(), 0);
    QCOMPARE(bought.value(QStringLiteral("real_amount")).toDouble(), 306.0);
    QCOMPARE(bought.value(QStringLiteral("pay_type_name")).toString(), QStringLiteral("微信支付"));
    // An account on neither side gets no detail, just as its list of records above is empty.
    QVERIFY(detail(Sandbox::Seed::promoter).isEmpty());
}

void tst_SandboxGoldTickets::ordersTakeThePartUsed()
{
    Fixture f;
    checkoutPrepare(f);
    Sandbox::Store &store = f.server.store();
    // Two pieces of 12.50 and 10.00 of freight: 20.00 of one ticket and 5.00 of another leave 10.00.
    const QJsonObject reply = goldOrder(f, {{200001, QStringLiteral("20")}, {200002, QStringLiteral("5")}}, QStringLiteral("10.00"));
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    const QString orderNo = reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString();
    // The tickets had 30.00 and 10.00, so taking 20.00 and 5.00 leaves 10.00 and 5.00. A ticket
    // with something left is not marked used, and the wallet still counts all five while its
    // amount falls to 25.00.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200001")), 1000);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200002")), 500);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM gold_tickets WHERE id IN (200001, 200002) AND used = 1")), 0);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_amount FROM wallets WHERE seller_id = 1001")), 2500);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_count FROM wallets WHERE seller_id = 1001")), 5);
    // The rest of a ticket serves another order, to its last fen.
    QCOMPARE(goldOrder(f, {{200001, QStringLiteral("10")}, {200002, QStringLiteral("5")}, {200003, QStringLiteral("5")},
                           {200004, QStringLiteral("3")}, {200005, QStringLiteral("2")}},
                       QStringLiteral("10.00"))
                 .value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    // Six used tickets are the five spent here and 200006, which the seed already holds as used.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM gold_tickets WHERE owner = 1001 AND used = 1")), 6);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_count FROM wallets WHERE seller_id = 1001")), 0);
    // Cancelling the first order gives back its parts, once.
    for (int i = 0; i < 2; ++i)
        f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                   {{QStringLiteral("orderAction"), QStringLiteral("cancelorder_info")},
                    {QStringLiteral("pay_orderid"), QString(QStringLiteral("P") + orderNo)},
                    {QStringLiteral("seller_id"), 1001}});
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200001")), 2000);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200002")), 500);
    // The second order had emptied this ticket and marked it used. Giving a part back must clear
    // that mark too, or the 20.00 could not be spent.
    QCOMPARE(goldValue(f, QStringLiteral("SELECT used FROM gold_tickets WHERE id = 200001")), 0);
    QCOMPARE(goldValue(f, QStringLiteral("SELECT gold_amount FROM wallets WHERE seller_id = 1001")), 2500);
    Q_UNUSED(store);
}

void tst_SandboxGoldTickets::ordersRefuseTicketsTheyMayNotUse_data()
{
    QTest::addColumn<qint64>("ticket");
    QTest::addColumn<QString>("setup");
    // The first two rows spoil a ticket of 1001 that would otherwise be accepted. The last two
    // name tickets that the seed already makes unusable for 1001: 200007 belongs to 1002, and
    // 200006 is used.
    QTest::newRow("frozen in a trade") << qint64(200001) << "UPDATE gold_tickets SET frozen = 1 WHERE id = 200001";
    QTest::newRow("expired") << qint64(200001) << "UPDATE gold_tickets SET end_at = '2026-12-16 23:59:59' WHERE id = 200001";
    QTest::newRow("another's") << qint64(200007) << "";
    QTest::newRow("used up") << qint64(200006) << "";
}

void tst_SandboxGoldTickets::ordersRefuseTicketsTheyMayNotUse()
{
    QFETCH(qint64, ticket);
    QFETCH(QString, setup);
    Fixture f;
    checkoutPrepare(f);
    if (!setup.isEmpty())
        f.server.store().exec(setup);
    // Counted after the setup and compared after the refusal, so the check does not depend on how
    // many orders the seed holds.
    const qint64 orders = goldValue(f, QStringLiteral("SELECT COUNT(*) FROM orders"));
    // The amount to pay fits the order, 35.00 - 5.00 = 30.00, so the refusal can only be due to
    // the ticket.
    QCOMPARE(goldOrder(f, {{ticket, QStringLiteral("5")}}, QStringLiteral("30.00")).value(QStringLiteral("Message")).toString(),
             QStringLiteral("金票不可用"));
    QCOMPARE(goldValue(f, QStringLiteral("SELECT COUNT(*) FROM orders")), orders);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxGoldTickets)
#include "tst_SandboxGoldTickets.moc"
