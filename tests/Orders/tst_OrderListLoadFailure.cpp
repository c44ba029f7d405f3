// My orders and the order search when their list cannot be loaded: a failed load is no empty
// answer. The orders shown stay, the user is told why (with nothing shown yet, the empty panel
// says "网络异常"), the "no orders" text and the not-found text are kept for a real empty
// answer, and a second try on the same page loads.
#include "FaultMatrix.h"
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/UITextFieldSBar.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Toast.h"
#include "Orders/OrderSearchView.h"
#include "sandbox/Fault.h"

#include <QPointer>

namespace {

// The expected texts are written out here and not taken from the pages, so a changed wording in a
// page makes the comparisons fail.
const QString orderListEmptyText = QStringLiteral("暂时没有订单记录，赶快去逛逛吧!");
const QString orderListNotFound = QStringLiteral("抱歉，没有找到符合条件的订单！");
const QString orderListFailed = QStringLiteral("网络异常");

// Collects the text of every label in the empty panel. No list or no panel gives an empty result,
// so comparing with a one-text list fails on a missing panel as well as on an extra label.
QStringList panelTexts(OrderManageView *list)
{
    QStringList texts;
    if (list && list->emptyView) {
        for (auto *label : list->emptyView->findChildren<Kit::Label *>())
            texts << label->text();
    }
    return texts;
}

// The part shared by the order list tests; the caller still has to set act, retry and succeeded.
TestSupport::FaultStep orderListStep()
{
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("GetOrderInfo");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // A refusal says the server's message; a load that brought no readable reply says so.
    step.noReplyNotice = QStringLiteral("网络异常");
    return step;
}

// Keeps the order of the list, so comparing two results also catches orders that changed places.
QStringList orderNumbersOf(const OrderInfoList &orders)
{
    QStringList out;
    for (const auto &order : orders)
        out << order->order_no;
    return out;
}

} // namespace

// The tests that run the fault matrix share one pattern: act starts a load that fails, retry first
// records what the page shows at that moment and then loads again, and the recorded state is
// compared after the run. Sampling inside retry matters because the successful second load
// replaces the evidence. The empty answer test sets its fault on the sandbox server by hand
// instead, since it needs a real empty reply after the refusal.
class tst_OrderListLoadFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void firstLoadFailureSaysWhyInThePanel_data() { TestSupport::FaultMatrix::addRows(); }
    void firstLoadFailureSaysWhyInThePanel();
    void failedTabChangeKeepsTheOrders_data() { TestSupport::FaultMatrix::addRows(); }
    void failedTabChangeKeepsTheOrders();
    void emptyAnswerShowsThePanel_data();
    void emptyAnswerShowsThePanel();
    void failedSearchKeepsTheResults_data() { TestSupport::FaultMatrix::addRows(); }
    void failedSearchKeepsTheResults();
};

void tst_OrderListLoadFailure::cleanup()
{
    // Each fixture is a local of its test function and is already destroyed when this runs.
    AccountPageFixture::settle(30000);
}

void tst_OrderListLoadFailure::firstLoadFailureSaysWhyInThePanel()
{
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f;
    QPointer<OrderManageView> list;
    auto step = orderListStep();
    step.act = [&] { list = f.openOrders(0); };
    // Being optional, it tells a retry that never ran from one that found no panel, which would
    // record an empty list.
    std::optional<QStringList> panelAfterFailure;
    step.retry = [&] {
        panelAfterFailure = panelTexts(list);
        if (fault == TestSupport::FaultKind::ConnectionRefused)
            TestSupport::screenshot(f.window->window(), QStringLiteral("my-orders-service-stopped"));
        TestSupport::click(list->btnArray[0]);
    };
    step.succeeded = [&] { return list && list->data.dataArray.size() == 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(panelAfterFailure.has_value());
    // The exact comparison below would fail too; this check comes first to give the worst case a
    // message of its own.
    QVERIFY2(!panelAfterFailure->contains(orderListEmptyText), "a failed load said there are no orders");
    QCOMPARE(*panelAfterFailure, QStringList { orderListFailed });
    // The successful second load must also take the failure panel away.
    QVERIFY(list->emptyView.isNull());
}

void tst_OrderListLoadFailure::failedTabChangeKeepsTheOrders()
{
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f;
    OrderManageView *list = f.openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(list, 10));
    QVERIFY(AccountPageFixture::settle());
    const QStringList shown = OrdersFixture::orderNumbers(list);
    auto step = orderListStep();
    // The page is already open and settled, so unlike a first load this step may change no table
    // at all.
    step.mayChangeTables.clear();
    step.act = [&] { TestSupport::click(list->btnArray[1]); };
    QStringList afterFailure;
    // Starts as true so that the check at the end fails if retry never ran.
    bool panelAfterFailure = true;
    step.retry = [&] {
        afterFailure = OrdersFixture::orderNumbers(list);
        panelAfterFailure = !list->emptyView.isNull();
        step.act();
    };
    // The account's orders to pay: five.
    step.succeeded = [&] { return list->data.dataArray.size() == 5; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QCOMPARE(afterFailure, shown);
    QVERIFY(!panelAfterFailure);
    // The table still shows the rows it had, and the refresh controls are at rest.
    QVERIFY(!list->OMTableView->refreshHeader()->isRefreshing());
}

void tst_OrderListLoadFailure::emptyAnswerShowsThePanel_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::newRow("an empty answer") << false;
    QTest::newRow("an empty answer after a failed load") << true;
}

void tst_OrderListLoadFailure::emptyAnswerShowsThePanel()
{
    QFETCH(bool, failFirst);
    // An account without completed orders.
    OrdersFixture f(Sandbox::Seed::hongKong);
    if (failFirst) {
        // Added before the page opens, because opening it already sends the first load.
        Sandbox::Fault refusal;
        refusal.service = QStringLiteral("OrderService");
        refusal.method = QStringLiteral("GetOrderInfo");
        refusal.mode = Sandbox::Fault::Mode::Code;
        refusal.code = QStringLiteral("9999");
        refusal.message = TestSupport::FaultMatrix::serverMessage();
        f.sandbox.server().addFault(refusal);
    }
    // Without this, a toast left from earlier could satisfy the comparison with the server's
    // message.
    Kit::Toast::clearLastText();
    OrderManageView *list = f.openOrders(4);
    // The panel and the toast are compared directly below, without waiting, so the first load has
    // to be finished by then.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    if (failFirst) {
        QCOMPARE(panelTexts(list), QStringList { orderListFailed });
        QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
        // Cleared before the click, so the second load of the same tab gets the real, empty
        // answer.
        f.sandbox.server().clearFaults();
        TestSupport::click(list->btnArray[4]);
    }
    QVERIFY(TestSupport::waitFor([list] { return !list->emptyView.isNull(); }));
    // After a failed load the panel may still be up with the failure text, so its presence alone
    // proves nothing; the wait is for the text to change.
    QVERIFY(TestSupport::waitFor([list] { return panelTexts(list) == QStringList { orderListEmptyText }; }));
    QVERIFY(list->data.dataArray.isEmpty());
}

void tst_OrderListLoadFailure::failedSearchKeepsTheResults()
{
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f;
    auto *page = new OrderSearchView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    // A full order number finds exactly one order, which gives a small result to recognise after
    // the failed search.
    page->m_textField->setText(QStringLiteral("201604010016"));
    page->m_textField->becomeFirstResponder();
    TestSupport::click(page->SBtn);
    QVERIFY(TestSupport::waitFor([page] { return page->SRData.dataArray.size() == 1; }));
    QVERIFY(AccountPageFixture::settle());
    const QStringList shown = orderNumbersOf(page->SRData.dataArray);

    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("OrderActionMain");
    step.action = QStringLiteral("search_order");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The keyword enters the history when searched, whatever the reply.
    step.mayChange = { QStringLiteral("OrderSearchList") };
    // A wider keyword: a full page of the account's orders.
    step.act = [&] {
        page->m_textField->setText(QStringLiteral("2016040100"));
        page->m_textField->becomeFirstResponder();
        TestSupport::click(page->SBtn);
    };
    QStringList afterFailure;
    QString toastAfterFailure;
    step.retry = [&] {
        afterFailure = orderNumbersOf(page->SRData.dataArray);
        // Read before the refresh starts, since the second load may show a toast of its own.
        toastAfterFailure = Kit::Toast::lastText();
        // The refresh has to repeat the wide keyword whose search failed. Going back to the
        // earlier keyword would bring one order, and succeeded waits for ten.
        page->SRTableView->refreshHeader()->beginRefreshing();
    };
    // Order 201604010016 also begins with 2016040100, so the wide search includes the earlier hit;
    // the count going from one to ten is what shows that the new result arrived.
    step.succeeded = [&] { return page->SRData.dataArray.size() == 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QCOMPARE(afterFailure, shown);
    QVERIFY2(toastAfterFailure != orderListNotFound, "a failed search said it found nothing");
}

MALL_TEST_MAIN(tst_OrderListLoadFailure)
#include "tst_OrderListLoadFailure.moc"
