// The one-yuan pay page as a buyer meets it against the sandbox: the channels the mall offers,
// a draw order paid or given up with each local pay client, the mall's refusals, one payment at
// a time, another page's WeChat result left alone, the back button, and every request of the
// page under the ways an exchange fails.
#include "FaultMatrix.h"
#include "OneIndianaPaySteps.h"
#include "TestMain.h"

#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"
#include "Platform/TestWeChatClient.h"
#include "sandbox/Fault.h"

using OneIndianaPay::answerSheet;
using OneIndianaPay::openPay;
using OneIndianaPay::rowsIn;

class tst_OneIndianaPayOrderView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { s = std::make_unique<OneIndianaPay::Session>(); }
    void cleanup() { s.reset(); }
    void channelsAsOffered_data();
    void channelsAsOffered();
    void paysAndHandsTheResultBack_data();
    void paysAndHandsTheResultBack();
    void refusalShowsTheMallsMessage_data();
    void refusalShowsTheMallsMessage();
    void onePaymentAtATime();
    void anotherPagesWeChatResultLeavesItAlone();
    void backCallsNoBlock();
    void pageClosedWhilePayingGetsNothing();
    void withoutBlockThePageStays();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<OneIndianaPay::Session> s;
};

void tst_OneIndianaPayOrderView::channelsAsOffered_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("WeChat installed") << true;
    QTest::newRow("no WeChat: its place stays empty") << false;
}

void tst_OneIndianaPayOrderView::channelsAsOffered()
{
    QFETCH(bool, weChat);
    auto client = std::make_unique<Platform::TestWeChatClient>();
    client->setInstalled(weChat);
    Platform::WeChatClient::setApi(std::move(client));
    const auto pay = openPay(880001);
    QVERIFY(rowsIn(pay));
    QCOMPARE(pay.page->titleName, QStringLiteral("确认支付"));
    // The mall offers 7, 9 and 16 for draw orders, in that order: 16 takes no place.
    QCOMPARE(pay.page->alipayRow->tag(), 2003);
    QCOMPARE(pay.page->alipayRow->frame(), QRectF(0, 60, Kit::Screen::width(), 100));
    QCOMPARE(pay.page->weChatRow != nullptr, weChat);
    QCOMPARE(pay.page->payRows.size(), weChat ? 2 : 1);
    if (weChat) {
        QCOMPARE(pay.page->weChatRow->tag(), 2001);
        QCOMPARE(pay.page->weChatRow->frame().top(), 160.0);
        TestSupport::screenshot(s->f->window->window(), QStringLiteral("one-yuan-pay"));
    }
}

void tst_OneIndianaPayOrderView::paysAndHandsTheResultBack_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::newRow("Alipay paid") << false << "支付" << "1";
    QTest::newRow("Alipay cancelled") << false << "取消" << "0";
    QTest::newRow("Alipay failed") << false << "失败" << "-1";
    QTest::newRow("WeChat paid") << true << "支付" << "1";
    QTest::newRow("WeChat cancelled") << true << "取消" << "0";
    QTest::newRow("WeChat failed") << true << "失败" << "-1";
}

void tst_OneIndianaPayOrderView::paysAndHandsTheResultBack()
{
    QFETCH(bool, weChat);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    const auto pay = openPay(880002);
    QVERIFY(rowsIn(pay));
    TestSupport::click(weChat ? pay.page->weChatRow : pay.page->alipayRow);
    QVERIFY(answerSheet(answer));
    QVERIFY(TestSupport::waitFor([&pay] { return !pay.results->isEmpty(); }));
    QCOMPARE(*pay.results, QStringList{result});
    // The opener took over: the page left at once.
    QVERIFY(!pay.page || !pay.page->parentWidget());
    // The mall has the order paid, to the fen, only when the buyer paid.
    QCOMPARE(s->paid(880002), result == u"1");
    if (result == u"1") {
        QCOMPARE(s->f->sandbox.server().store()
                     .value(QStringLiteral("SELECT payment_id FROM one_yuan_orders WHERE id = 880002"))
                     .toInt(),
                 weChat ? 9 : 7);
        // Paid once: a second try is refused by the mall.
        const auto again = openPay(880002);
        QVERIFY(rowsIn(again));
        Kit::Toast::clearLastText();
        TestSupport::click(again.page->alipayRow);
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"订单已支付"; }));
    }
}

void tst_OneIndianaPayOrderView::refusalShowsTheMallsMessage_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<QString>("message");
    QTest::newRow("paid already") << qint64(880003) << "订单已支付";
    QTest::newRow("another buyer's") << qint64(880004) << "订单不存在";
    QTest::newRow("unknown") << qint64(123) << "订单不存在";
}

void tst_OneIndianaPayOrderView::refusalShowsTheMallsMessage()
{
    QFETCH(qint64, order);
    QFETCH(QString, message);
    const auto pay = openPay(order);
    QVERIFY(rowsIn(pay));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Kit::Toast::clearLastText();
        TestSupport::click(pay.page->weChatRow);
        QVERIFY(TestSupport::waitFor([&message] { return Kit::Toast::lastText() == message; }));
        // The toast came where a pay client would start: none did, and the page stays for
        // another try.
        QVERIFY(!Platform::SandboxSheet::visibleSheet());
        QVERIFY(pay.results->isEmpty());
        QVERIFY(pay.page && pay.page->parentWidget());
        QVERIFY(!pay.page->isPaying());
        QCOMPARE(s->payFieldRequests(), attempt);
    }
    QCOMPARE(s->paid(880004), false);
}

void tst_OneIndianaPayOrderView::onePaymentAtATime()
{
    const auto pay = openPay(880001);
    QVERIFY(rowsIn(pay));
    Sandbox::Fault slow;
    slow.action = QStringLiteral("Get_GoldSpPay_InfoByJson");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 300;
    slow.times = 1;
    s->f->sandbox.server().addFault(slow);
    // Taps while the pay fields travel: one request.
    TestSupport::click(pay.page->alipayRow);
    QVERIFY(pay.page->isPaying());
    TestSupport::click(pay.page->alipayRow);
    TestSupport::click(pay.page->weChatRow);
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    // Taps while the pay client runs (its sheet covers the rows here; a real client leaves the
    // application and may come back without an answer): nothing more reaches the mall.
    pay.page->tapAction(2001);
    pay.page->tapAction(2003);
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(s->payFieldRequests(), 1);
    QVERIFY(answerSheet(QStringLiteral("支付")));
    QVERIFY(TestSupport::waitFor([&pay] { return !pay.results->isEmpty(); }));
    QCOMPARE(*pay.results, QStringList{QStringLiteral("1")});
    QCOMPARE(s->f->sandbox.server().store()
                 .value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE pay_orderid = 'YY880001'"))
                 .toInt(),
             1);
}

void tst_OneIndianaPayOrderView::anotherPagesWeChatResultLeavesItAlone()
{
    const auto pay = openPay(880001);
    QVERIFY(rowsIn(pay));
    // The buyer pays a goods order at the cashier with WeChat while the draw's pay page is open.
    PaymentTest::seedOrder(*s->f, QStringLiteral("880101"), 2500);
    SubmitOrderView *cashier = PaymentTest::openCashier(QStringLiteral("880101"));
    QVERIFY(cashier);
    TestSupport::click(PaymentTest::channelButton(cashier, 9));
    QVERIFY(answerSheet(QStringLiteral("支付")));
    QVERIFY(PaymentTest::waitForResult());
    QCOMPARE(PaymentTest::payStatus(*s->f, QStringLiteral("880101")), 1);
    // That result settles nothing here: no result, the page stays and the draw order is unpaid.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(pay.results->isEmpty());
    QVERIFY(pay.page && pay.page->parentWidget());
    QVERIFY(!s->paid(880001));
    // Back on the draw's pay page, its own WeChat payment still gets its own result.
    for (ShareView *page : PaymentTest::pages<ShareView>())
        if (page != pay.page)
            page->removeFromSuperview();
    MineFixture::flush();
    TestSupport::click(pay.page->weChatRow);
    QVERIFY(answerSheet(QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&pay] { return !pay.results->isEmpty(); }));
    QCOMPARE(*pay.results, QStringList{QStringLiteral("0")});
}

void tst_OneIndianaPayOrderView::backCallsNoBlock()
{
    const auto pay = openPay(880001);
    QVERIFY(rowsIn(pay));
    TestSupport::click(PaymentTest::backButton(pay.page));
    QVERIFY(TestSupport::waitFor([&pay] {
        MineFixture::flush();
        return !pay.page;
    }));
    QVERIFY(pay.results->isEmpty());
    QVERIFY(!s->paid(880001));
}

void tst_OneIndianaPayOrderView::pageClosedWhilePayingGetsNothing()
{
    const auto pay = openPay(880001);
    QVERIFY(rowsIn(pay));
    TestSupport::click(pay.page->weChatRow);
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    // The page goes while WeChat runs; WeChat's answer then reaches every observer but it.
    pay.page->removeFromSuperview();
    QVERIFY(TestSupport::waitFor([&pay] {
        MineFixture::flush();
        return !pay.page;
    }));
    QObject listener;
    bool answered = false;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("requestPayAPI"),
                                                         [&answered](const Kit::Notification &) { answered = true; });
    QVERIFY(answerSheet(QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&answered] { return answered; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(pay.results->isEmpty());
}

void tst_OneIndianaPayOrderView::withoutBlockThePageStays()
{
    const auto pay = openPay(880001, false);
    QVERIFY(rowsIn(pay));
    TestSupport::click(pay.page->alipayRow);
    QVERIFY(answerSheet(QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&pay] { return pay.page && !pay.page->isPaying(); }));
    QVERIFY(pay.page->parentWidget());
    // The rows work again: the buyer pays after all.
    TestSupport::click(pay.page->alipayRow);
    QVERIFY(answerSheet(QStringLiteral("支付")));
    QVERIFY(TestSupport::waitFor([this] { return s->paid(880001); }));
    QVERIFY(TestSupport::waitFor([&pay] { return pay.page && !pay.page->isPaying(); }));
    QVERIFY(pay.page->parentWidget());
}

void tst_OneIndianaPayOrderView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({QStringLiteral("172 channels"), QStringLiteral("126 pay fields")});
}

void tst_OneIndianaPayOrderView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    OneIndianaPay::PayPage pay;
    if (request == u"172 channels") {
        step.service = QStringLiteral("AliTransferService");
        step.action = QStringLiteral("get_paychannel_info");
        // Without channels the page shows its title and back button only.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&pay] { pay = openPay(880001); };
        step.succeeded = [&pay] { return pay.page && pay.page->alipayRow; };
    } else {
        pay = openPay(880001);
        QVERIFY(rowsIn(pay));
        step.service = QStringLiteral("ActivityService");
        step.action = QStringLiteral("Get_GoldSpPay_InfoByJson");
        step.act = [&pay] { TestSupport::click(pay.page->alipayRow); };
        step.succeeded = [] { return Platform::SandboxSheet::visibleSheet() != nullptr; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(s->f->sandbox).run(step, fault));
    // No result went to the opener and the order is unpaid.
    QVERIFY(pay.results->isEmpty());
    QVERIFY(!s->paid(880001));
}

MALL_TEST_MAIN(tst_OneIndianaPayOrderView)
#include "tst_OneIndianaPayOrderView.moc"
