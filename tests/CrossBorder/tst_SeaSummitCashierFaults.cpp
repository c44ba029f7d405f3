// The cross-border order's cashier requests (its channels, a channel's pay fields) against the
// ways an exchange fails: the cashier stays usable, says what the failure calls for, stores
// nothing and shows no success.
#include "../Checkout/PaymentTestSupport.h"
#include "FaultMatrix.h"
#include "TestMain.h"

#include "CrossBorder/SeaSummitView.h"
#include "Platform/AlipayClient.h"
#include "Platform/TestAlipayClient.h"

#include <QTest>

// Puts the cashier's two requests through the fault matrix, one data row for each request and
// fault. The shared body fills a FaultStep with the request to disturb, the act that sends it and
// the test for success, then hands it to FaultMatrix. For the channel list the act is opening a
// cashier; for the pay fields a cashier is opened and settled first, and the act is a tap on
// channel 7.
class tst_SeaSummitCashierFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_SeaSummitCashierFaults::cleanup()
{
    AccountPageFixture::settle();
    // The default service is static state, so without this the next row would start with this
    // row's client.
    Platform::AlipayClient::setDefaultService(nullptr);
}

void tst_SeaSummitCashierFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_paychannel_info"), QStringLiteral("PayOrderInfo") });
}

void tst_SeaSummitCashierFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    auto owner = PaymentTest::sellerWithOrder(QStringLiteral("220001"), 2500);
    MineFixture &f = *owner;
    TestSupport::FaultStep step;
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // openCashier appends a page at each call. A deleted page leaves a null QPointer, which the
    // success test skips.
    QList<QPointer<SeaSummitView>> cashiers;
    const auto openCashier = [&f, &cashiers] {
        auto *cashier = new SeaSummitView(Kit::Screen::bounds(), 1, QStringLiteral("P220001"), QStringLiteral("220001"));
        cashier->present(f.root());
        cashiers << cashier;
    };
    if (request == u"get_paychannel_info") {
        step.service = QStringLiteral("AliTransferService");
        step.refusal = TestSupport::RefusalNotice::Nothing; // the cashier stays empty and quiet
        step.act = openCashier;
        step.succeeded = [&cashiers] {
            return std::any_of(cashiers.begin(), cashiers.end(), [](const auto &c) { return c && c->channelScrollView; });
        };
    } else {
        auto client = std::make_unique<Platform::TestAlipayClient>();
        // With no automatic answer the payment stops at the order string, which is what the
        // success test looks for.
        client->setAnswersAutomatically(false);
        // Taken before the move, after which client is empty.
        Platform::TestAlipayClient *alipay = client.get();
        Platform::AlipayClient::setDefaultService(std::move(client));
        openCashier();
        QVERIFY(TestSupport::waitFor([&cashiers] { return cashiers.first()->channelScrollView != nullptr; }));
        // The channel loads finish first, so the fault meets the tap's request alone.
        QVERIFY(f.settle());
        Kit::Button *button = nullptr;
        for (Kit::Button *b : cashiers.first()->channelButtons)
            button = b->tag() == 7 ? b : button;
        QVERIFY(button);
        step.service = QStringLiteral("OrderService");
        step.method = request;
        // PayOrderInfo is matched by service and method, so the action set for both requests above
        // is taken out again.
        step.action.clear();
        step.act = [button] { TestSupport::click(button); };
        step.succeeded = [alipay] { return !alipay->orderStrings().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SeaSummitCashierFaults)
#include "tst_SeaSummitCashierFaults.moc"
