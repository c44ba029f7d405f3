// Every request of the cashier and the pay result page against the ways an exchange fails: the
// page stays usable, says what the failure calls for, stores nothing and shows no success.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Checkout/PayByCard.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Platform/AlipayClient.h"
#include "Platform/TestAlipayClient.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <QTest>

// Runs four request cases against each kind of fault the matrix offers. A case fills in a
// FaultStep: which request to break, what the user does to cause it and how success is recognised;
// FaultMatrix then carries it out against the sandbox. The cashier cases look at the page, the
// card page or the Alipay client, the last one at the result page.
class tst_CashierFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<MineFixture> f;
};

void tst_CashierFaults::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("220001"), 2500);
}

// The order matters: replies still under way are let in while page and sandbox exist, then the
// test's Alipay client is dropped, and the fixture goes last.
void tst_CashierFaults::cleanup()
{
    AccountPageFixture::settle();
    Platform::AlipayClient::setDefaultService(nullptr);
    f.reset();
}

// These names are compared literally in requestsSurviveFaults(). A name without a branch there
// would run as the result page case, because that is the final else.
void tst_CashierFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({QStringLiteral("161 channels"), QStringLiteral("5 pay fields"),
                                       QStringLiteral("5 card fields"), QStringLiteral("1 and 0 result")});
}

void tst_CashierFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    // The one table that may differ afterwards; a change elsewhere counts as something stored by a
    // failed request.
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    // Every run of the action opens another cashier, so all are remembered. QPointer turns null
    // when a page is deleted, which makes the later look at it possible.
    QList<QPointer<SubmitOrderView>> cashiers;
    QPointer<PayDetailView> result;
    auto openCashier = [&] {
        cashiers << ShareView::open<SubmitOrderView>(Kit::Screen::bounds(), 1, QStringLiteral("P220001"),
                                                     QStringLiteral("220001"), 0);
    };

    if (request == u"161 channels") {
        step.service = QStringLiteral("AliTransferService");
        step.action = QStringLiteral("get_paychannel_info");
        step.refusal = TestSupport::RefusalNotice::Nothing; // the cashier stays empty and quiet
        step.act = openCashier;
        // One cashier with its channels is enough, since those opened under the fault may stay
        // empty.
        step.succeeded = [&] {
            for (const auto &cashier : cashiers)
                if (cashier && cashier->channelScrollView)
                    return true;
            return false;
        };
    } else if (request == u"5 pay fields" || request == u"5 card fields") {
        // Alipay's sheet or the card page: both ask for the channel's pay fields first.
        const bool card = request == u"5 card fields";
        Platform::TestAlipayClient *alipay = nullptr;
        if (!card) {
            auto client = std::make_unique<Platform::TestAlipayClient>();
            // The case ends when the order string reaches the client; an automatic answer would go
            // on to the result page.
            client->setAnswersAutomatically(false);
            alipay = client.get();
            Platform::AlipayClient::setDefaultService(std::move(client));
        }
        SubmitOrderView *cashier = PaymentTest::openCashier(QStringLiteral("220001"));
        QVERIFY(cashier);
        Kit::Button *button = PaymentTest::channelButton(cashier, card ? 16 : 7);
        QVERIFY(button);
        step.service = QStringLiteral("OrderService");
        step.method = QStringLiteral("PayOrderInfo");
        // Captured by value, as button and alipay belong to this block and are gone when run()
        // calls the functions. The captures by reference elsewhere name variables of the whole
        // method.
        step.act = [button] { TestSupport::click(button); };
        // Success is the next stage being reached: the card page for channel 16, an order string
        // at the Alipay client for channel 7.
        if (card)
            step.succeeded = [this] { return !f->root()->findChildren<PayByCard *>().isEmpty(); };
        else
            step.succeeded = [alipay] { return !alipay->orderStrings().isEmpty(); };
    } else {
        step.service = QStringLiteral("OrderService");
        step.method = QStringLiteral("GetOrderInfo");
        step.refusal = TestSupport::RefusalNotice::Nothing; // the page stays as built
        step.act = [&] { result = PaymentTest::openResult(*f, QStringLiteral("220001"), 2, 9000); };
        // Both parts have to be there; one of them alone is a half-loaded page.
        step.succeeded = [&] { return result && result->OrderMine && result->orderInfo; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Concerns the result case only, as the pointer stays null in the others.
    if (result && !result->OrderMine) // a failed load shows no success of its own
        QVERIFY(result->label1->text().isEmpty());
}

MALL_TEST_MAIN(tst_CashierFaults)
#include "tst_CashierFaults.moc"
