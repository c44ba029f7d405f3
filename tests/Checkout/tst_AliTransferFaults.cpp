// Every request of the Alipay transfer against the ways an exchange fails: the cashier's transfer
// information, the report of the trade number and the order summary behind "查看订单详情". The page
// stays usable, says what the failure calls for, stores nothing and shows no success.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Checkout/AliPayZhuanZhangView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "Orders/OrderDetailViewV2.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <QTest>

// Drives the cashier, the transfer page and the order detail through failing exchanges with the
// sandbox server. The matrix test brings the pages to the point just before the chosen request,
// describes that request, the tap that sends it and the sign of success in a FaultStep, and hands
// the step to FaultMatrix. The other test answers one request with the success code but no usable
// record, then tries again. Every row gets its own sandbox and order from init(), and cleanup()
// lets pending work settle before dropping them.
class tst_AliTransferFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
    void successWithoutRecord_data();
    void successWithoutRecord();

private:
    std::unique_ptr<MineFixture> f;
};

void tst_AliTransferFaults::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("240001"), 2500);
}

void tst_AliTransferFaults::cleanup()
{
    // Settling comes before the reset, so that a reply or queued call still on its way does not
    // arrive after its sandbox is gone.
    AccountPageFixture::settle();
    f.reset();
}

void tst_AliTransferFaults::requestsSurviveFaults_data()
{
    // The test body compares these names literally, and a name that matches neither of the first
    // two falls into the order detail branch. Rename a row here and in the body together.
    TestSupport::FaultMatrix::addRows({QStringLiteral("161 transfer info"), QStringLiteral("161 report"),
                                       QStringLiteral("0 order detail")});
}

void tst_AliTransferFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};

    SubmitOrderView *cashier = PaymentTest::openCashier(QStringLiteral("240001"));
    QVERIFY(cashier);
    Kit::Button *channel = PaymentTest::channelButton(cashier, 20);
    QVERIFY(channel);
    QPointer<AliPayZhuanZhangView> page;
    const QString number(28, QLatin1Char('6'));

    if (request == u"161 transfer info") {
        step.service = QStringLiteral("AliTransferService");
        step.action = QStringLiteral("get_alitransfer_info");
        // Nothing is tapped yet: the step only holds the tap, and the matrix performs it when it
        // runs.
        step.act = [channel] { TestSupport::click(channel); };
        step.succeeded = [] { return PaymentTest::topPage<AliPayZhuanZhangView>() != nullptr; };
    } else {
        TestSupport::click(channel);
        page = PaymentTest::waitForPage<AliPayZhuanZhangView>();
        QVERIFY(page);
        AccountPageFixture::typeInto(page->TextFiled, number);
        if (request == u"161 report") {
            step.service = QStringLiteral("AliTransferService");
            step.action = QStringLiteral("set_alitransfer_order");
            step.act = [page] { TestSupport::click(page->submitButton); };
            // The QPointer turns null if the page is destroyed, so a page that vanished counts as
            // no success instead of being read.
            step.succeeded = [page] { return page && page->IsPayOver; };
        } else {
            // The one button has two jobs: it reports the number first and looks up the order once
            // IsPayOver is set. An undisturbed report therefore has to finish before the look can
            // be put under a fault.
            TestSupport::click(page->submitButton);
            QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver && AccountPageFixture::settle(1); }));
            step.service = QStringLiteral("OrderService");
            step.method = QStringLiteral("GetOrderInfo");
            step.refusal = TestSupport::RefusalNotice::Nothing; // a failed look does nothing
            step.act = [page] { TestSupport::click(page->submitButton); };
            step.succeeded = [] { return PaymentTest::topPage<OrderDetailViewV2>() != nullptr; };
        }
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    if (request == u"161 report") {
        // The retry after the fault reported the typed number once: one report kept, the order unpaid.
        QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT trade_no FROM ali_transfers WHERE order_no = '240001'")).toString(),
                 number);
        QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("240001")), 0);
    }
}

void tst_AliTransferFaults::successWithoutRecord_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("transfer information") << QString("get_alitransfer_info");
    QTest::newRow("report") << QString("set_alitransfer_order");
}

// A "0000" whose "Data" is no record opens no empty page and shows no finished form.
void tst_AliTransferFaults::successWithoutRecord()
{
    QFETCH(QString, action);
    SubmitOrderView *cashier = PaymentTest::openCashier(QStringLiteral("240001"));
    QVERIFY(cashier);
    Kit::Button *channel = PaymentTest::channelButton(cashier, 20);
    QVERIFY(channel);
    Sandbox::Fault empty;
    empty.service = QStringLiteral("AliTransferService");
    // The fault is tied to this action. In the "report" row the transfer information is still
    // answered normally, so the page opens and only the report meets the empty answer.
    empty.action = action;
    empty.mode = Sandbox::Fault::Mode::Code;
    empty.code = QStringLiteral("0000");
    empty.message = QStringLiteral("成功");
    // One faulty answer only, so the second try at the end of the test gets an ordinary reply.
    empty.times = 1;
    f->sandbox.server().addFault(empty);
    Kit::Toast::clearLastText();
    TestSupport::click(channel);
    AliPayZhuanZhangView *page = nullptr;
    if (action == u"set_alitransfer_order") {
        page = PaymentTest::waitForPage<AliPayZhuanZhangView>();
        QVERIFY(page);
        AccountPageFixture::typeInto(page->TextFiled, QString(32, QLatin1Char('3')));
        TestSupport::click(page->submitButton);
    }
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty() && AccountPageFixture::settle(1); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("支付信息有误，请稍后再试"));
    // The checks below are about things that must not happen. Running the queued calls first gives
    // a page or a form change that was merely postponed the chance to show up.
    QVERIFY(TestSupport::runQueued());
    // The page is null in the "transfer information" row, where the faulty answer kept it from
    // opening.
    if (page) {
        QVERIFY(!page->IsPayOver);
        QVERIFY(page->BackBtn && page->noticeLabel);
        QCOMPARE(page->TextFiled->text(), QString(32, QLatin1Char('3')));
        // A second try reports the number.
        TestSupport::click(page->submitButton);
        QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver; }));
    } else {
        QVERIFY(!PaymentTest::topPage<AliPayZhuanZhangView>());
        // The channel can be tapped again.
        TestSupport::click(channel);
        QVERIFY(TestSupport::waitFor([] { return PaymentTest::topPage<AliPayZhuanZhangView>() != nullptr; }));
    }
}

MALL_TEST_MAIN(tst_AliTransferFaults)
#include "tst_AliTransferFaults.moc"
