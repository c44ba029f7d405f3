// Every request of the order pages against every way its exchange can fail: the list, the
// detail, confirm receipt, cancel, buy again, customer service and the tracking template. The
// page stays usable, shows the server's message or the client's, stores nothing half-way,
// shows no success, and a second try on the same page works.
#include "FaultMatrix.h"
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/MyShoppingCartView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/AlertView.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderTrackView.h"

#include <QPointer>

// Each data row pairs one request with one fault. The test body turns the request's name into a
// FaultStep, which says which exchange to break, how to trigger it and how to recognise success,
// and then hands that step and the fault to FaultMatrix. Requests that start from the detail page
// open it first, before the fault comes into play.
class tst_OrderFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // Rebuilt by init and dropped by cleanup around each data row, so no row sees pages or orders
    // changed by the one before.
    std::unique_ptr<OrdersFixture> f;
};

void tst_OrderFaults::init()
{
    f = std::make_unique<OrdersFixture>();
}

void tst_OrderFaults::cleanup()
{
    // Settling comes before the reset, while the fixture's pages and sandbox still exist.
    AccountPageFixture::settle();
    f.reset();
}

void tst_OrderFaults::requestsSurviveFaults_data()
{
    // Each name must be spelled exactly as in the if chain of requestsSurviveFaults. The chain has
    // no final else, so a name without a branch would reach the run with no act and no succeeded.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("0 list"), QStringLiteral("1 detail"),
                                        QStringLiteral("6 confirm"), QStringLiteral("11 cancel"),
                                        QStringLiteral("7 buy again"), QStringLiteral("146 service"),
                                        QStringLiteral("48 tracking"), QStringLiteral("26 goods") });
}

void tst_OrderFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The step's lambdas capture these pointers by reference and run later, inside the matrix. A
    // QPointer turns null if its page is destroyed meanwhile.
    QPointer<OrderManageView> list;
    QPointer<OrderDetailViewV2> detail;
    // Waits until the order is there and the page has settled, so the page's own loading is over
    // before the run and the fault meets the request under test.
    auto openDetail = [&](const QString &orderNo) {
        detail = ShareView::open<OrderDetailViewV2>(Kit::Screen::bounds(), qint64(1), orderNo, 0);
        QVERIFY(TestSupport::waitFor(
            [&] { return detail->OrderMine && AccountPageFixture::settle(1); }));
    };

    if (request == u"0 list") {
        step.method = QStringLiteral("GetOrderInfo");
        step.act = [&] { list = f->openOrders(0); };
        // Reloads on the page already open; running act again would open a second one.
        step.retry = [&] { list->OMTableView->refreshHeader()->beginRefreshing(); };
        // The pointer is tested first because it is null until act has opened the page.
        step.succeeded = [&] { return list && list->data.dataArray.size() == 10; };
        // A failed load is no empty list: the page says the server's message, or "网络异常".
        step.noReplyNotice = QStringLiteral("网络异常");
    } else if (request == u"1 detail") {
        step.method = QStringLiteral("GetOrderInfo");
        step.act = [&] {
            detail = ShareView::open<OrderDetailViewV2>(Kit::Screen::bounds(), qint64(1),
                                                        QStringLiteral("201604010011"), 0);
        };
        step.retry = [&] { detail->getData(); };
        step.succeeded = [&] { return detail && detail->OrderMine != nullptr; };
        step.refusal = TestSupport::RefusalNotice::Nothing;
    } else if (request == u"6 confirm") {
        openDetail(QStringLiteral("201604010011"));
        step.method = QStringLiteral("CompleteOrderInfo");
        step.act = [&] { TestSupport::click(detail->payButton); };
        step.succeeded = [] { return Kit::Toast::lastText() == u"确定签收成功"; };
    } else if (request == u"11 cancel") {
        openDetail(QStringLiteral("201604010001"));
        step.method = QStringLiteral("OrderActionMain");
        // OrderActionMain carries more than one operation (the order search uses it with
        // search_order), so the action narrows the fault to the cancel exchange.
        step.action = QStringLiteral("cancelorder_info");
        step.act = [&] {
            TestSupport::click(detail->cancelButton);
            // Cancelling asks first, and act goes on through the alert's second button. The check
            // ends the lambda before a missing alert could be dereferenced.
            Kit::AlertView *alert = waitForAlert();
            QVERIFY(alert);
            TestSupport::click(alert->buttonAtIndex(1));
        };
        step.succeeded = [] { return Kit::Toast::lastText() == u"操作成功"; };
    } else if (request == u"7 buy again") {
        // The same payButton confirms receipt on order 201604010011 but buys again on this one, so
        // the order number decides which request the click sends.
        openDetail(QStringLiteral("201604010016"));
        step.method = QStringLiteral("ShoppingCartInfo");
        step.action = QStringLiteral("addcart_info");
        step.act = [&] { TestSupport::click(detail->payButton); };
        step.succeeded = [&] { return !f->pages<MyShoppingCartView>().isEmpty(); };
    } else if (request == u"146 service") {
        openDetail(QStringLiteral("201604010016"));
        // Written before the run, so it is part of the state the step starts from and not a change
        // made by the exchange.
        Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        // Every answer but the contacts list says the service is busy.
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("客服忙，请稍候再试");
        // A refusal and a missing reply are expected to give the same fixed text.
        step.noReplyNotice = step.refusalText;
        step.act = [&] { TestSupport::click(detail->kefuButton); };
        step.succeeded
            = [&] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    } else if (request == u"48 tracking") {
        openDetail(QStringLiteral("201604010013"));
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        // No template, no address: the page stays blank and says nothing of its own.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { detail->expressageTapAction(); };
        step.succeeded = [&] {
            const auto tracks
                = detail ? detail->findChildren<OrderTrackView *>() : QList<OrderTrackView *>();
            // A failed try also leaves a track page, only blank, so finding a page proves nothing.
            // The address of the last one found tells whether the template arrived.
            return !tracks.isEmpty() && !tracks.last()->loadedAddress.isEmpty();
        };
    } else if (request == u"26 goods") {
        // A goods row of the order opens its goods page after asking for the goods' kind.
        openDetail(QStringLiteral("201604010011"));
        step.service = QStringLiteral("GoodsWebService");
        step.action = QStringLiteral("get_good_showmodel");
        // Goods pages from an earlier try are deleted first, or succeeded could be met by an old
        // page. The loop walks a list already collected, and its entries are siblings, so deleting
        // one does not free another.
        step.act = [&] {
            for (auto *page : f->root()->findChildren<GoodsDetailView *>(QString(), Qt::FindDirectChildrenOnly))
                delete page;
            detail->goodDetailTapAction(0);
        };
        step.succeeded = [&] {
            return !f->root()->findChildren<GoodsDetailView *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
        };
    }
    // Until here the branches have only prepared the page and filled in the step; the request
    // under test is sent during this run.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_OrderFaults)
#include "tst_OrderFaults.moc"
