// A whole purchase as a new user makes it, against the sandbox and the local payment client:
// goods page → buy now → confirmation → "确认" → cashier → the Alipay sheet's "支付" → "支付成功" →
// "查看订单详情" → my orders under "待发货" → shipped by the sandbox → "确认收货" → "已完成".
#include "OrdersFixture.h"
#include "PurchaseSteps.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Checkout/MySubmitOrderView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Toast.h"
#include "Orders/OrderDetailViewV2.h"
#include "Platform/SandboxSheet.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QTest>

class tst_WholePurchase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buyPayShipReceive();
};

void tst_WholePurchase::buyPayShipReceive()
{
    OrdersFixture f(Sandbox::Seed::seller);
    Sandbox::Store &store = f.sandbox.server().store();
    PurchaseSteps::prepareSeller(f.sandbox.server());

    // The goods page: buy now, one piece of the first spec.
    PurchaseSteps::buyNowFromGoodsPage(f);

    // The confirmation: address and account amounts arrive, "确认" creates the order.
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(f);
    QVERIFY(cashier);

    // The cashier of the new order: Alipay, paid on the sandbox sheet.
    const QString orderNo = cashier->orderNo;
    QVERIFY(!orderNo.isEmpty());
    QCOMPARE(store.value(QStringLiteral("SELECT pay_status FROM orders WHERE order_no = ?"), {orderNo}).toInt(), 0);
    PayDetailView *result = PurchaseSteps::payWithAlipay(f, cashier);
    // The result page shows it paid on the server's word.
    QVERIFY(result);
    QCOMPARE(store.value(QStringLiteral("SELECT pay_status FROM orders WHERE order_no = ?"), {orderNo}).toInt(), 1);
    TestSupport::screenshot(f.window->window(), QStringLiteral("purchase-paid"));

    // "查看订单详情": the order waits to be shipped.
    PurchaseSteps::tap(result->button1);
    QVERIFY(TestSupport::waitFor([&f] {
        const auto details = f.pages<OrderDetailViewV2>();
        return !details.isEmpty() && details.last()->orderStateLabel
            && details.last()->orderStateLabel->text() == QStringLiteral("等待出库");
    }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("purchase-detail"));

    // My orders lists it under "待发货"; the sandbox ships it; "确认收货" completes it.
    auto *orders = f.openOrders(2);
    QVERIFY(TestSupport::waitFor([orders, &orderNo] { return OrdersFixture::sectionOf(orders, orderNo) >= 0; }));
    QVERIFY(f.backOffice(QStringLiteral("ship"), {{"order_no", orderNo},
                                                 {"freight_name", "顺丰速运"},
                                                 {"freight_code", "shunfeng"},
                                                 {"delivery_code", "SF20261217"}}));
    QVERIFY(MineFixture::settle());
    TestSupport::click(orders->btnArray[3]); // 待收货
    QVERIFY(TestSupport::waitFor([orders, &orderNo] { return OrdersFixture::sectionOf(orders, orderNo) >= 0; }));
    QVERIFY(MineFixture::settle());
    const int section = OrdersFixture::sectionOf(orders, orderNo);
    QCOMPARE(OrderStateTable::listState(*orders->orderAt(section)).text, QStringLiteral("已发货"));
    TestSupport::click(OrdersFixture::footerButton(orders, section, 1000)); // 确认收货
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("确定签收成功"); }));
    QVERIFY(MineFixture::settle());
    TestSupport::click(orders->btnArray[4]); // 已完成
    QVERIFY(TestSupport::waitFor([orders, &orderNo] { return OrdersFixture::sectionOf(orders, orderNo) >= 0; }));
    QCOMPARE(OrderStateTable::listState(*orders->orderAt(OrdersFixture::sectionOf(orders, orderNo))).text,
             QStringLiteral("已完成"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("purchase-completed"));
}

MALL_TEST_MAIN(tst_WholePurchase)
#include "tst_WholePurchase.moc"
