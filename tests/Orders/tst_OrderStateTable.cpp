// The order state tables (lists and detail page), the rules of the order actions and the
// tracking address, without a window.
#include "TestMain.h"

#include "Kit/Bundle.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/Models/OrderLogisticsInfo.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderStateTable.h"
#include "Orders/OrderTrackAddress.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Checks the rules that turn order fields into texts, buttons, requests, amounts and addresses, by
// calling functions directly with neither page nor server. Where a slot has a partner ending in
// _data, that partner lists inputs and expected results, and the slot runs once for each row. The
// helper here builds the order lines for the buy-again and piece-count tests. It fixes the
// quantity at 2 and takes the flags as QVariant, so that numbers, texts and absent values can all
// be tried.
std::shared_ptr<OrderSInfo> stateTableLine(int goodsId, const QVariant &addCart,
                                           const QVariant &isVirtual, const QVariant &product = 0,
                                           const QVariant &vendor = 1)
{
    auto line = std::make_shared<OrderSInfo>();
    line->goods_id = goodsId;
    line->goods_nums = 2;
    line->is_addcart = addCart;
    line->is_virtual = isVirtual;
    line->products_id = product;
    line->vendor_id = vendor;
    return line;
}

} // namespace

// The slots share no members and can run in any order. The one thing changed outside a slot is the
// bundle identifier, which receiptLogoByEdition puts back.
class tst_OrderStateTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listState_data();
    void listState();
    void detailState_data();
    void detailState();
    void payRoute_data();
    void payRoute();
    void buyAgainLines();
    void messageStateText_data();
    void messageStateText();
    void messageDeductionLines_data();
    void messageDeductionLines();
    void logisticsTakesEmptyTexts();
    void codeReadsZero_data();
    void codeReadsZero();
    void amountsAreExact();
    void trackingAddress_data();
    void trackingAddress();
    void prizeTrackingAddress();
    void receiptLogoByEdition_data();
    void receiptLogoByEdition();
};

// The state comes from three numbers together, plus the top-up flag. The rows also cover
// combinations that do not fit, where the text stays empty but the first button is still expected.
void tst_OrderStateTable::listState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pay");
    QTest::addColumn<int>("dist");
    QTest::addColumn<bool>("topUp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QColor>("firstBorder");
    QTest::addColumn<QString>("second"); // null: hidden
    const QColor red = OrderStateTable::stateRed;
    const QColor black = Qt::black;
    const QColor orange = OrderStateTable::orangeRed;
    QTest::newRow("unpaid") << 1 << 0 << 0 << false << "等待付款" << red << "去支付" << orange
                            << "取消订单";
    QTest::newRow("unpaid top-up")
        << 1 << 0 << 0 << true << "等待付款" << red << "去支付" << orange << "取消订单";
    QTest::newRow("to ship") << 2 << 1 << 0 << false << "等待出库" << red << "查看物流" << black
                             << QString();
    // Differs from the row above only in the top-up flag: the text speaks of charging, and the
    // button offers buying again, with an orange border, where goods would offer tracking.
    QTest::newRow("top-up charging")
        << 2 << 1 << 0 << true << "正在充值" << red << "再次购买" << orange << QString();
    QTest::newRow("shipped") << 2 << 1 << 1 << false << "已发货" << black << "确认收货" << orange
                             << "查看物流";
    // Here the flag changes the text alone. The colour and both buttons are those of any shipped
    // order, because distribution is 1.
    QTest::newRow("top-up shipped")
        << 2 << 1 << 1 << true << "正在充值" << black << "确认收货" << orange << "查看物流";
    QTest::newRow("completed") << 5 << 1 << 1 << false << "已完成" << black << "再次购买" << orange
                               << QString();
    // The text needs status 5 with both other values at 1, while the button goes by the status.
    // With pay at 0 the text is lost and buying again remains.
    QTest::newRow("completed, odd pair")
        << 5 << 0 << 1 << false << QString() << black << "再次购买" << orange << QString();
    QTest::newRow("cancelled 3") << 3 << 0 << 0 << false << "已取消" << black << "再次购买"
                                 << orange << QString();
    // Statuses 3 and 4 give the same look, and the pay value, 0 in one row and 1 in the other,
    // makes no difference.
    QTest::newRow("cancelled 4") << 4 << 1 << 0 << false << "已取消" << black << "再次购买"
                                 << orange << QString();
    QTest::newRow("returned") << 6 << 1 << 1 << false << "退货" << black << "再次购买" << orange
                              << QString();
    // Status 2 without payment matches no state. The first button stays visible with its orange
    // border but has no title, and statuses 0 and 7 below end the same way.
    QTest::newRow("paid, not paid")
        << 2 << 0 << 0 << false << QString() << black << QString() << orange << QString();
    QTest::newRow("status 0") << 0 << 0 << 0 << false << QString() << black << QString() << orange
                              << QString();
    QTest::newRow("status 7") << 7 << 1 << 1 << false << QString() << black << QString() << orange
                              << QString();
}

void tst_OrderStateTable::listState()
{
    QFETCH(int, status);
    QFETCH(int, pay);
    QFETCH(int, dist);
    QFETCH(bool, topUp);
    QFETCH(QString, text);
    QFETCH(QColor, textColor);
    QFETCH(QString, first);
    QFETCH(QColor, firstBorder);
    QFETCH(QString, second);
    const auto look = OrderStateTable::listState(status, pay, dist, topUp);
    QCOMPARE(look.text, text);
    // Where no text is expected, the colour in the row is only a filler and is not compared.
    if (!text.isEmpty())
        QCOMPARE(look.textColor, textColor);
    QCOMPARE(look.first.title, first);
    QCOMPARE(look.first.borderColor, firstBorder);
    QVERIFY(!look.first.hidden);
    // Relies on QString telling null from empty: QString() in a row means hidden, while a literal
    // "" would mean a visible button without a title.
    QCOMPARE(look.second.hidden, second.isNull());
    QCOMPARE(look.second.title, second);
    // In the lists the tracking button has a grey border when it comes second; as the first button
    // of an order to ship its border is black.
    if (second == u"查看物流") {
        QCOMPARE(look.second.titleColor, QColor(Qt::black));
        QCOMPARE(look.second.borderColor, OrderStateTable::buttonGrey);
    }
    // An empty first button runs nothing.
    QCOMPARE(OrderStateTable::actionForTitle(look.first.title) == OrderStateTable::Action::None,
             first.isEmpty());
}

// The detail page adds a picture and takes no top-up flag, so its table has fewer cases than the
// one for the lists.
void tst_OrderStateTable::detailState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pay");
    QTest::addColumn<int>("dist");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second"); // null: hidden
    QTest::newRow("unpaid") << 1 << 0 << 0 << "等待付款"
                            << "pic_list_1"
                            << "去支付"
                            << "取消订单";
    QTest::newRow("to ship") << 2 << 1 << 0 << "等待出库"
                             << "pic_list_2"
                             << "查看物流" << QString();
    QTest::newRow("shipped") << 2 << 1 << 1 << "已发货"
                             << "pic_list_3"
                             << "确认收货"
                             << "查看物流";
    QTest::newRow("completed") << 5 << 1 << 1 << "已完成"
                               << "pic_list_4"
                               << "再次购买" << QString();
    // Both text and picture depend on the full match. Distribution 0 breaks it for status 5, yet
    // the button is still the one for a completed order.
    QTest::newRow("completed, odd pair")
        << 5 << 1 << 0 << QString() << QString() << "再次购买" << QString();
    QTest::newRow("cancelled") << 3 << 0 << 0 << "已取消"
                               << "pic_cancel_list"
                               << "再次购买" << QString();
    QTest::newRow("returned unshipped") << 6 << 1 << 0 << "退货"
                                        << "pic_delete_list"
                                        << "再次购买" << QString();
    // For a returned order distribution decides the picture only; the text and the button equal
    // those of the row above.
    QTest::newRow("returned shipped") << 6 << 1 << 1 << "退货"
                                      << "pic_delete_money-back"
                                      << "再次购买" << QString();
    QTest::newRow("paid flag missing")
        << 2 << 0 << 0 << QString() << QString() << QString() << QString();
}

void tst_OrderStateTable::detailState()
{
    QFETCH(int, status);
    QFETCH(int, pay);
    QFETCH(int, dist);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, main);
    QFETCH(QString, second);
    const auto look = OrderStateTable::detailState(status, pay, dist);
    QCOMPARE(look.text, text);
    QCOMPARE(look.picture, picture);
    QCOMPARE(look.main.title, main);
    QVERIFY(!look.main.hidden);
    QCOMPARE(look.second.hidden, second.isNull());
    QCOMPARE(look.second.title, second);
    // Tracking is the main button while an order waits to ship and the second one after shipping.
    // Whichever it is, the detail page wants black for title and border, unlike the grey border in
    // the lists.
    if (main == u"查看物流" || second == u"查看物流") {
        const auto &logistics = main == u"查看物流" ? look.main : look.second;
        QCOMPARE(logistics.titleColor, QColor(Qt::black));
        QCOMPARE(logistics.borderColor, QColor(Qt::black));
    }
}

void tst_OrderStateTable::payRoute_data()
{
    QTest::addColumn<QVariant>("isStages");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<bool>("installment");
    QTest::addColumn<int>("orderType");
    QTest::newRow("paid in one go") << QVariant(0) << QVariant(0) << false << 0;
    QTest::newRow("installment") << QVariant(1) << QVariant(0) << true << 0;
    // Any number other than 0 means installments, and it may arrive as text. A missing type counts
    // as an ordinary order.
    QTest::newRow("installment as text")
        << QVariant(QStringLiteral("3")) << QVariant() << true << 0;
    QTest::newRow("zero as text") << QVariant(QStringLiteral("0")) << QVariant(0) << false << 0;
    // Only an order that says 0 goes to the cashier: without the field it pays by installment.
    QTest::newRow("no is_stages") << QVariant() << QVariant(0) << true << 0;
    QTest::newRow("null is_stages") << QVariant::fromValue(nullptr) << QVariant(0) << true << 0;
    // QVariant::toInt returns 0 for blank, junk and missing values too. A plain comparison with 0
    // would send these orders to the cashier, so a failed conversion has to be told apart from a
    // real 0.
    QTest::newRow("blank is_stages") << QVariant(QStringLiteral(" ")) << QVariant(0) << true << 0;
    QTest::newRow("junk is_stages") << QVariant(QStringLiteral("abc")) << QVariant(0) << true << 0;
    // Type 2 is a top-up order and becomes order type 4 at the cashier; type 0, type 1 and a
    // missing type become 0.
    QTest::newRow("top-up") << QVariant(0) << QVariant(2) << false << 4;
    QTest::newRow("top-up as text") << QVariant(0) << QVariant(QStringLiteral("2")) << false << 4;
    QTest::newRow("type 1") << QVariant(0) << QVariant(1) << false << 0;
}

void tst_OrderStateTable::payRoute()
{
    QFETCH(QVariant, isStages);
    QFETCH(QVariant, type);
    QFETCH(bool, installment);
    QFETCH(int, orderType);
    QCOMPARE(OrderStateTable::paysByInstallment(isStages), installment);
    QCOMPARE(OrderStateTable::cashierOrderType(type), orderType);
    // The expected order type doubles as the expected top-up flag, so the two functions cannot
    // drift apart unnoticed.
    QCOMPARE(OrderStateTable::isTopUp(type), orderType == 4);
}

void tst_OrderStateTable::buyAgainLines()
{
    const OrderSInfoList lines { stateTableLine(1, 1, 0, 11, 5),
                                 stateTableLine(2, 0, 0),
                                 stateTableLine(3, 1, 1),
                                 stateTableLine(4, 1, QVariant()),
                                 stateTableLine(5, QVariant(), 0),
                                 stateTableLine(6, 1, 0, QVariant(), 1),
                                 stateTableLine(7, QStringLiteral("1"), QStringLiteral("0"), 0,
                                                QVariant()),
                                 nullptr,
                                 stateTableLine(8, 1, 0, 0, 1) };
    const auto requests = OrderStateTable::buyAgainRequests(lines, QStringLiteral("1003"));
    QCOMPARE(requests.size(), 3);
    // The whole map is compared, so an added or missing key fails as well as a wrong value.
    QCOMPARE(requests[0],
             (QVariantMap { { "orderAction", "addcart_info" },
                            { "user_id", "1003" },
                            { "products_id", 11 },
                            { "goods_id", 1 },
                            { "goods_nums", 2 },
                            { "vendor_id", 5 } }));
    // The types are part of the request: the user id stays the text that was passed in, and the
    // goods id stays the line's integer.
    QCOMPARE(requests[0].value("user_id").typeId(), QMetaType::QString);
    QCOMPARE(requests[0].value("goods_id").typeId(), QMetaType::Int);
    // A flag that is not there reads as 0: not virtual.
    QCOMPARE(requests[1].value("goods_id").toInt(), 4);
    QCOMPARE(requests[2].value("goods_id").toInt(), 8);
    // With no line left to buy, one for its cart flag and one for being virtual, the result is an
    // empty list and not a request without goods.
    QVERIFY(
        OrderStateTable::buyAgainRequests({ stateTableLine(1, 0, 0), stateTableLine(2, 1, 1) }, "1")
            .isEmpty());
}

void tst_OrderStateTable::logisticsTakesEmptyTexts()
{
    OrderInfo order;
    order.order_no = QStringLiteral("201604010001");
    // A name made only of blanks has to come out empty. The delivery code is not set here at all
    // and has to come out empty too.
    order.freight_name = QStringLiteral("  ");
    order.freight_code = QStringLiteral("shunfeng");
    order.note = QString();
    const OrderLogisticsInfo info = OrderStateTable::logisticsFor(order);
    QCOMPARE(info.order_no, QStringLiteral("201604010001"));
    QCOMPARE(info.freight_code, QStringLiteral("shunfeng"));
    QCOMPARE(info.freight_name, QString());
    QCOMPARE(info.delivery_code, QString());
}

// Text made of zeros and the number 0 both read as zero. A missing, empty or wordy code does not,
// although a plain toInt would turn each of those into 0.
void tst_OrderStateTable::codeReadsZero_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<bool>("zero");
    QTest::newRow("0000") << QVariant(QStringLiteral("0000")) << true;
    QTest::newRow("number 0") << QVariant(0) << true;
    QTest::newRow("1002") << QVariant(QStringLiteral("1002")) << false;
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("words") << QVariant(QStringLiteral("ok")) << false;
}

void tst_OrderStateTable::codeReadsZero()
{
    QFETCH(QVariant, code);
    QFETCH(bool, zero);
    QCOMPARE(OrderStateTable::codeReadsZero(code), zero);
}

void tst_OrderStateTable::amountsAreExact()
{
    QCOMPARE(OrderStateTable::yuan(12.5), QStringLiteral("12.50"));
    // In binary floating point this sum is slightly more than 0.3; the two printed decimals must
    // not show it.
    QCOMPARE(OrderStateTable::yuan(0.1 + 0.2), QStringLiteral("0.30"));
    QCOMPARE(OrderStateTable::yuan(166.42), QStringLiteral("166.42"));
    // Half a cent is rounded up, here from an amount that arrives as text.
    QCOMPARE(OrderStateTable::yuan(QVariant(QStringLiteral("8.005"))), QStringLiteral("8.01"));
    QCOMPARE(OrderStateTable::yuan(QVariant()), QStringLiteral("0.00"));
    OrderSInfoList lines { stateTableLine(1, 1, 0), stateTableLine(2, 1, 0), nullptr };
    // Two lines of 2 pieces each make 4, and the null entry adds nothing.
    QCOMPARE(OrderStateTable::pieces(lines), 4);
}

void tst_OrderStateTable::trackingAddress_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("waybill");
    QTest::addColumn<QString>("address");
    const QString base = QStringLiteral("http://t.example/express.html");
    // The fixed type parameter is appended even when the template has nothing to fill in, and the
    // given code, name and number are then left out.
    QTest::newRow("no placeholders") << base + "?a=1"
                                     << "sf"
                                     << "顺丰"
                                     << "SF1" << base + "?a=1&type=b2b";
    // The template separates its parameters with #. In a URL the first # starts the fragment,
    // which is not sent to the server, so each one has to become &.
    QTest::newRow("two #") << base + "?fcode={fcode}#fname={fname}#dCode={dCode}"
                           << "shunfeng"
                           << "SF"
                           << "SF10020001"
                           << base + "?fcode=shunfeng&fname=SF&dCode=SF10020001&type=b2b";
    // Characters outside ASCII are written as their UTF-8 bytes: four characters of three bytes
    // each give twelve escapes.
    QTest::newRow("Chinese carrier")
        << base + "?fname={fname}"
        << ""
        << "顺丰速运"
        << "" << base + "?fname=%E9%A1%BA%E4%B8%B0%E9%80%9F%E8%BF%90&type=b2b";
    // An empty value leaves its parameter in place with nothing after the equals sign.
    QTest::newRow("empty values") << base + "?fcode={fcode}#dCode={dCode}"
                                  << ""
                                  << ""
                                  << "" << base + "?fcode=&dCode=&type=b2b";
    // The & and = inside the name become %26 and %3D. Left as they are, they would end the name
    // after its first letter and start a second type parameter.
    QTest::newRow("name holding &") << base + "?fname={fname}#dCode={dCode}"
                                    << "x"
                                    << "A&type=evil=1"
                                    << "7" << base + "?fname=A%26type%3Devil%3D1&dCode=7&type=b2b";
    // Both places are filled, and the blank inside the number becomes %20 each time.
    QTest::newRow("placeholder twice") << base + "?a={dCode}#b={dCode}"
                                       << ""
                                       << ""
                                       << "9 9" << base + "?a=9%209&b=9%209&type=b2b";
    // Blanks in the template itself are escaped too, not just those in the values.
    QTest::newRow("space in template") << base + "?t=a b"
                                       << ""
                                       << ""
                                       << "" << base + "?t=a%20b&type=b2b";
    // Without a template only the fixed suffix is left. The result does not start with http, so
    // trackingAddress does not try to parse it.
    QTest::newRow("empty template") << QString() << "sf"
                                    << ""
                                    << "1"
                                    << "&type=b2b";
}

void tst_OrderStateTable::trackingAddress()
{
    QFETCH(QString, templateText);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, waybill);
    QFETCH(QString, address);
    const QString built = OrderTrackAddress::fromOrder(templateText, code, name, waybill);
    QCOMPARE(built, address);
    // A value never adds a parameter: the page reads back what it was given.
    if (templateText.contains(u"{fname}") && built.startsWith(u"http")) {
        // Strict mode does not repair a badly escaped address, so the comparison tests the text as
        // it was built. For the name with & in it, the full name must come back and type must
        // occur once.
        const QUrlQuery query(QUrl(built, QUrl::StrictMode));
        QCOMPARE(query.queryItemValue(QStringLiteral("fname"), QUrl::FullyDecoded), name);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("type")),
                 QStringList { QStringLiteral("b2b") });
    }
}

void tst_OrderStateTable::prizeTrackingAddress()
{
    const QString base
        = QStringLiteral("http://t.example/q?type0=x#fname={kdname}#com={kdcode}#nu={postid}");
    // No carrier name is passed for a prize, so the whole fname parameter disappears instead of
    // staying empty as it would for an order. The parameter type0 does not count as the type,
    // which is still added at the end.
    QCOMPARE(OrderTrackAddress::fromPrize(base, QStringLiteral("yunda"), QStringLiteral("Y 1")),
             QStringLiteral("http://t.example/q?type0=x&com=yunda&nu=Y%201&type=b2b"));
}

void tst_OrderStateTable::receiptLogoByEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QString>("logo");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios"
                            << "ico_tvm";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra"
                             << "LNB80";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp"
                          << "Q7R280";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios"
                            << "velhar80";
    // An identifier that is not in the table gives an empty name, not some default logo.
    QTest::newRow("none") << "com.example.other"
                          << "";
}

void tst_OrderStateTable::receiptLogoByEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(QString, logo);
    const QString before = Kit::Bundle::bundleIdentifier();
    Kit::Bundle::setBundleIdentifier(bundleId);
    const QString shown = OrderDetailViewV2::receiptLogoName();
    // Put back before comparing, because a failing QCOMPARE returns from the slot at once and the
    // rows after it would start from the wrong identifier.
    Kit::Bundle::setBundleIdentifier(before);
    QCOMPARE(shown, logo);
}

// These texts differ from those of the lists. Cancelled and returned orders both read as closed,
// and status 8, which the other two tables do not list, has a text of its own.
void tst_OrderStateTable::messageStateText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("payStatus");
    QTest::addColumn<int>("distribution");
    QTest::addColumn<QString>("text");
    QTest::newRow("to pay") << 1 << 0 << 0 << "待付款";
    QTest::newRow("to ship") << 2 << 1 << 0 << "待发货";
    QTest::newRow("shipped") << 2 << 1 << 1 << "已发货";
    QTest::newRow("completed") << 5 << 1 << 1 << "已完成";
    QTest::newRow("cancelled") << 3 << 0 << 0 << "已关闭";
    QTest::newRow("returned") << 6 << 1 << 1 << "已关闭";
    QTest::newRow("to confirm") << 8 << 0 << 0 << "待确认";
    QTest::newRow("status 7") << 7 << 0 << 0 << "";
    // Status 1 has a text only while pay is 0; a pair that does not fit gives an empty text
    // instead of a guess.
    QTest::newRow("status 1 paid") << 1 << 1 << 0 << "";
}

void tst_OrderStateTable::messageStateText()
{
    QFETCH(int, status);
    QFETCH(int, payStatus);
    QFETCH(int, distribution);
    QFETCH(QString, text);
    OrderListMine order;
    order.status = status;
    order.pay_status = payStatus;
    order.distribution_status = distribution;
    QCOMPARE(OrderStateTable::messageStateText(order), text);
}

void tst_OrderStateTable::messageDeductionLines_data()
{
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("line");
    QTest::newRow("balance") << 1 << 10.0 << "\n余       额：抵用金额￥10.00";
    QTest::newRow("red packet") << 13 << 5.5 << "\n红       包：抵用金额￥5.50";
    QTest::newRow("coupon") << 14 << 20.0 << "\n优  惠  券：抵用金额￥20.00";
    // Points are the exception: a whole number with neither currency sign nor decimals, so 120.0
    // prints as 120, while 5.5 in the red packet row prints as 5.50.
    QTest::newRow("points") << 15 << 120.0 << "\n积       分：120";
    QTest::newRow("pocket money") << 18 << 0.1 << "\n私  房  钱：抵用金额￥0.10";
    // A payment id without a label adds nothing, not even the line break that starts the other
    // lines.
    QTest::newRow("other channel") << 2 << 99.0 << "";
}

void tst_OrderStateTable::messageDeductionLines()
{
    QFETCH(int, paymentId);
    QFETCH(double, amount);
    QFETCH(QString, line);
    auto part = std::make_shared<PayInfo>();
    part->payment_id = paymentId;
    part->amount = amount;
    // The null entry must be skipped without leaving a trace: the result is exactly the line of
    // the one real part.
    QCOMPARE(OrderStateTable::deductionLines({ part, nullptr }), line);
}

MALL_TEST_GUILESS_MAIN(tst_OrderStateTable)
#include "tst_OrderStateTable.moc"
