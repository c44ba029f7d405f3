// The customer row's cancel and confirm receipt against every way their exchange can fail: the
// row stays usable, shows the server's message where it has one, posts nothing, and a second
// try works.
#include "FaultMatrix.h"
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Kit/AlertView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"
#include "Orders/OrderManagerViewCell.h"

// Drives a single OrderManagerViewCell, outside a table, through one faulty exchange per data row.
// The rows pair the two request names with the matrix's faults; the test turns the pair into a
// hand-built order and a FaultStep that says which call to disturb, how to trigger it and how to
// recognise success. The cell is filled after the step is described and before FaultMatrix runs
// it, since the tap acts on the order the cell holds.
class tst_CustomerOrderFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionsSurviveFaults_data();
    void actionsSurviveFaults();
};

void tst_CustomerOrderFaults::actionsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("11 cancel"), QStringLiteral("6 confirm") });
}

void tst_CustomerOrderFaults::actionsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f(Sandbox::Seed::merchant);
    auto *host = new Kit::View(Kit::Screen::bounds(), f.root());
    auto *cell = new OrderManagerViewCell(Kit::TableViewCellStyle::Default,
                                          QStringLiteral("CustomManageView"));
    cell->setParent(host);
    cell->setFrame(QRectF(0, 0, Kit::Screen::bounds().width(), 150));
    cell->show();
    host->show();
    auto order = std::make_shared<OrderInfo>();
    order->zusertype = 1;
    int notices = 0;
    QObject listener;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    if (request == u"11 cancel") {
        order->order_no = QStringLiteral("190001");
        order->zpay_orderid = QStringLiteral("P190001");
        order->status = 1;
        Kit::NotificationCenter::defaultCenter().addObserver(
            &listener, QStringLiteral("cancelOrder"),
            [&notices](const Kit::Notification &) { ++notices; });
        step.method = QStringLiteral("OrderActionMain");
        step.action = QStringLiteral("cancelorder_info");
        // Cancelling takes two taps, the row's button and then the alert's second button. A failed
        // QVERIFY leaves just this lambda, so a missing alert is not dereferenced.
        step.act = [&] {
            TestSupport::click(cell->btn7);
            Kit::AlertView *alert = waitForAlert();
            QVERIFY(alert);
            TestSupport::click(alert->buttonAtIndex(1));
        };
        // Both signs are required: the notice that makes a host reload, and the success toast.
        step.succeeded = [&] { return notices > 0 && Kit::Toast::lastText() == u"操作成功"; };
    } else {
        order->order_no = QStringLiteral("190003");
        order->zpay_orderid = QStringLiteral("P190003");
        // With 2 the shipped state offers the receipt on btn7; with 1 the same state gives a
        // button that ignores taps.
        order->zusertype = 2;
        order->status = 2;
        order->pay_status = 1;
        order->distribution_status = 1;
        Kit::NotificationCenter::defaultCenter().addObserver(
            &listener, QStringLiteral("completeOrde"),
            [&notices](const Kit::Notification &) { ++notices; });
        step.method = QStringLiteral("CompleteOrderInfo");
        step.act = [&] { TestSupport::click(cell->btn7); };
        step.succeeded = [&] { return notices > 0 && Kit::Toast::lastText() == u"确定签收成功"; };
    }
    cell->fill(order);
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_CustomerOrderFaults)
#include "tst_CustomerOrderFaults.moc"
