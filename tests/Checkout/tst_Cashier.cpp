// The cashier and the pay result page as a buyer meets them: a created order, the server's
// channels, the local payment sheets answering, the sandbox taking the provider's notice, and the
// result page telling what the server says.
#include "MineFixture.h"
#include "Clocks.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "App/AppDelegate.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/PaidCheck.h"
#include "Common/TextFlowView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Platform/AlipayClient.h"
#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"
#include "Platform/LocalWeChatClient.h"
#include "Platform/SandboxSheet.h"
#include "Platform/TestAlipayClient.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPushButton>
#include <QTest>

// Each test starts with the unpaid order "220001" over 2500 fen and local pay clients. It opens
// the cashier, taps a channel, answers the payment sheet and compares the result page with
// pay_status in the sandbox's store, so page and server have to agree. Replies arrive through the
// event loop, which is why steps wait with waitFor(), settle() or runQueued() before anything is
// checked. The default Alipay service, the clock, the settings and the last toast are shared by
// the whole process, so a test that depends on one of them sets it first.
class tst_Cashier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void channelsInServerOrder_data();
    void channelsInServerOrder();
    void payByChannel_data();
    void payByChannel();
    // A success reply without "Data": the channel list stays empty, a channel's pay fields give
    // a toast and the channel can be tapped again; never a payment or a result page.
    void successWithoutData_data();
    void successWithoutData();
    // A notice the mall refuses (one fen off) leaves the order unpaid: "8000", being processed.
    void refusedNoticeIsNoPayment();
    void lostNoticeWaitsForTheServer();
    void secondTapWhilePayingIsIgnored();
    void weChatResultGoesToItsOwnCashier();
    void backLeavesTheBuyingPath();

private:
    // Made anew for every test; it gives access to the window and to the sandbox with its store.
    std::unique_ptr<MineFixture> f;
    // Held beside the fixture because its lifetime is that of one test; released before f.
    std::unique_ptr<PaymentTest::LocalPayClients> clients;
};

void tst_Cashier::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("220001"), 2500);
    clients = std::make_unique<PaymentTest::LocalPayClients>();
}

// Undoes init() in reverse order. Qt Test calls it after a failed test too, so a test may stop at
// any check without tidying up itself.
void tst_Cashier::cleanup()
{
    clients.reset();
    // Needed after lostNoticeWaitsForTheServer(), which sets the clock and moves it by hand;
    // without this the following tests would run on that clock.
    Kit::Clock::useSystemClock();
    f.reset();
}

void tst_Cashier::channelsInServerOrder_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("WeChat installed") << true;
    QTest::newRow("no WeChat: its row stays empty") << false;
}

void tst_Cashier::channelsInServerOrder()
{
    QFETCH(bool, weChat);
    // Set before the cashier opens, so that the page is built with this value.
    Kit::Settings::instance().setValue(QStringLiteral("weChatInstalled"), weChat);
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    QVERIFY(page->channelScrollView);
    QCOMPARE(page->titleName, QStringLiteral("提交订单"));
    QVERIFY(page->topLabel && !page->topLabel->text().isEmpty());
    // The tags are the channel ids, gathered in the order in which the page made its buttons.
    QList<int> made;
    for (Kit::Button *button : page->channelButtons)
        made << button->tag();
    // The same list with and without WeChat: a button for 9 is made either way and only its
    // display differs.
    QCOMPARE(made, (QList<int>{7, 9, 16, 17, 20, 24, 3}));
    const double w = Kit::Screen::width();
    for (int i = 0; i < page->channelButtons.size(); ++i) {
        Kit::Button *button = page->channelButtons.at(i);
        // Rows are a quarter of the screen width apart, starting at 20. With a width of 320 the
        // first is at 20, the second at 100 and the third at 180. Channel 9 keeps its place when
        // WeChat is missing, so the rows after it do not move up.
        QCOMPARE(button->frame().top(), 20 + i * w / 4);
        // A button still sitting directly on the page has not been placed in a row. isVisibleTo()
        // asks whether the button would show along with the page, so it does not depend on the
        // window being on screen.
        const bool shown = button->parentWidget() != page && button->isVisibleTo(page);
        // True for each channel but 9, which follows the setting.
        QCOMPARE(shown, button->tag() != 9 || weChat);
    }
    QVERIFY(PaymentTest::channelButton(page, 7)->isSelected()); // the recommended channel
    QVERIFY(!PaymentTest::channelButton(page, 16)->isSelected());
    // A tap on the notice shows it whole.
    page->ShowMessage();
    Kit::AlertView *alert = TestSupport::alertWithTag(0);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("友情提示"));
    QCOMPARE(alert->message(), page->topLabel->text());
    TestSupport::screenshot(f->window->window(), QStringLiteral("cashier-notice"));
    // Removed before the next screenshot, which would otherwise show the alert over the cashier.
    delete alert;
    TestSupport::screenshot(f->window->window(), weChat ? QStringLiteral("cashier") : QStringLiteral("cashier-no-wechat"));
}

// The sheet button's title picks the provider's answer. The last column is expected both in the
// server's store and on the result page.
void tst_Cashier::payByChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("sheetButton");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("paid");
    QTest::newRow("Alipay paid") << 7 << QString("支付") << QString("支付成功") << true;
    QTest::newRow("Alipay cancelled") << 7 << QString("取消") << QString("用户取消支付") << false;
    QTest::newRow("Alipay failed") << 7 << QString("失败") << QString("支付失败") << false;
    QTest::newRow("WeChat paid") << 9 << QString("支付") << QString("支付成功") << true;
    QTest::newRow("WeChat cancelled") << 9 << QString("取消") << QString("用户取消支付") << false;
}

void tst_Cashier::payByChannel()
{
    QFETCH(int, channel);
    QFETCH(QString, sheetButton);
    QFETCH(QString, result);
    QFETCH(bool, paid);
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    TestSupport::click(PaymentTest::channelButton(page, channel));
    // The sheet appears only once the server has answered with the pay fields. The check also
    // guards the next use of visibleSheet(), which may be null.
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    if (channel == 7 && sheetButton == QStringLiteral("支付"))
        TestSupport::screenshot(f->window->window(), QStringLiteral("cashier-payment-sheet"));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(sheetButton));
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *detail = PaymentTest::resultPage();
    QCOMPARE(detail->label1->text(), result);
    // Read from the store, so a success text on the page without a payment on the server would
    // fail here.
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("220001")), paid ? 1 : 0);
    QCOMPARE(detail->IsPay(), paid);
    // "继续支付" is offered only while there is something left to pay.
    QCOMPARE(detail->button2->isHidden(), paid);
    // 2500 fen shown as yuan with two decimals.
    QCOMPARE(detail->label2->text(), QStringLiteral("人民币：25.00元"));
    QCOMPARE(detail->label6->text(), QStringLiteral("订单编号:220001"));
    // The last button closes the gap: 5 below button1 when button2 is hidden, otherwise 5 below
    // button2.
    QCOMPARE(detail->button3->frame().top(), (paid ? detail->button1 : detail->button2)->frame().bottom() + 5);
    // The failed payment is left out, as it would use the same picture name as the cancelled one.
    if (channel == 7 && sheetButton != QStringLiteral("失败"))
        TestSupport::screenshot(f->window->window(), paid ? QStringLiteral("result-paid") : QStringLiteral("result-unpaid"));
    if (!paid) {
        // "继续支付" uncovers the cashier, which pays again.
        TestSupport::click(detail->button2);
        QVERIFY(TestSupport::waitFor([] { return PaymentTest::resultPage() == nullptr; }));
        // Still the one cashier from the start; paying again does not open a second one.
        QCOMPARE(PaymentTest::pages<SubmitOrderView>().size(), 1);
    }
}

void tst_Cashier::successWithoutData_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("161 channel list") << QString("161");
    QTest::newRow("5 pay fields") << QString("5");
}

void tst_Cashier::successWithoutData()
{
    QFETCH(QString, request);
    // A reply with the success code and message but no data. It is meant for one request only, so
    // the request after it gets the real answer.
    Sandbox::Fault empty;
    empty.mode = Sandbox::Fault::Mode::Code;
    empty.code = QStringLiteral("0000");
    empty.message = QStringLiteral("成功");
    empty.times = 1;
    // The channel list is requested when the page opens, so this fault must be in place before
    // that. The other one is added after the cashier has loaded, just before the tap that asks for
    // the pay fields.
    if (request == u"161") {
        empty.service = QStringLiteral("AliTransferService");
        empty.action = QStringLiteral("get_paychannel_info");
        f->sandbox.server().addFault(empty);
        auto *page = ShareView::open<SubmitOrderView>(Kit::Screen::bounds(), 1, QStringLiteral("P220001"),
                                                      QStringLiteral("220001"), 0);
        QVERIFY(TestSupport::waitFor([] { return AccountPageFixture::settle(1); }));
        QVERIFY(TestSupport::runQueued());
        // An empty list must not leave a half-built page, so there are neither buttons nor a
        // scroll view.
        QVERIFY(page->channelButtons.isEmpty());
        QVERIFY(!page->channelScrollView);
        return;
    }
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    empty.service = QStringLiteral("OrderService");
    empty.method = QStringLiteral("PayOrderInfo");
    f->sandbox.server().addFault(empty);
    // The last toast outlives the page that showed it; without clearing it, the wait below could
    // end on an old text.
    Kit::Toast::clearLastText();
    TestSupport::click(PaymentTest::channelButton(page, 7));
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("支付信息有误，请稍后再试"));
    // Lets queued work run first, since a sheet or a result page opened late would slip past the
    // two checks that follow.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!Platform::SandboxSheet::visibleSheet());
    QVERIFY(!PaymentTest::resultPage());
    // The channel is free again: the next tap pays.
    TestSupport::click(PaymentTest::channelButton(page, 7));
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(PaymentTest::waitForResult());
    QVERIFY(TestSupport::waitFor([] { return PaymentTest::resultPage()->IsPay(); }));
}

// The provider's side goes through but the mall does not accept the notice, so the page must not
// take the client's answer for a payment.
void tst_Cashier::refusedNoticeIsNoPayment()
{
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    TestSupport::click(PaymentTest::channelButton(page, 7));
    // The sheet has to be open before the amount is changed: by then the order string for 2500 fen
    // is made, and 2501 in the store no longer matches it.
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    // The order now asks one fen more than the signed order string says: the mall refuses the
    // notice, and the Alipay client reports "8000".
    f->sandbox.server().store().exec(QStringLiteral("UPDATE orders SET order_amount = 2501 WHERE order_no = '220001'"));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *detail = PaymentTest::resultPage();
    QVERIFY(TestSupport::waitFor([detail] { return detail->label1->text() == QStringLiteral("正在处理中，请稍等"); }));
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("220001")), 0);
    QVERIFY(!detail->IsPay());
    // Not paid, yet paying again is not offered, in contrast to a cancelled or failed payment.
    QVERIFY(detail->button2->isHidden());
}

// The client reports success but the server knows of no payment. The page then keeps asking the
// server, one look per PaidCheck::intervalMs, and believes only its answer.
void tst_Cashier::lostNoticeWaitsForTheServer()
{
    // Puts the clocks under the test's control, so advance() can bring on the next look without
    // waiting for real time to pass.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    auto client = std::make_unique<Platform::TestAlipayClient>(); // answers "9000" without any notice
    // Replaces, for this test, the Alipay client that init() set up.
    Platform::AlipayClient::setDefaultService(std::move(client));
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    TestSupport::click(PaymentTest::channelButton(page, 7));
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *detail = PaymentTest::resultPage();
    QCOMPARE(detail->label1->text(), QStringLiteral("正在处理中，请稍等"));
    QVERIFY(!detail->IsPay());
    QVERIFY(detail->button2->isHidden());
    // Still unpaid at the next look: the text stays.
    Kit::Clock::advance(PaidCheck::intervalMs);
    // The look has to be answered before the text is compared; an unchanged text would otherwise
    // prove nothing.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(detail->label1->text(), QStringLiteral("正在处理中，请稍等"));
    // The server takes the notice late; the next look shows it paid.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE orders SET status = 2, pay_status = 1 WHERE order_no = '220001'"));
    Kit::Clock::advance(PaidCheck::intervalMs);
    QVERIFY(TestSupport::waitFor([detail] { return detail->label1->text() == QStringLiteral("支付成功"); }));
    QVERIFY(detail->IsPay());
}

// Covers two moments at which a second tap could start another payment: before the pay fields have
// arrived and while Alipay is working on the order.
void tst_Cashier::secondTapWhilePayingIsIgnored()
{
    auto client = std::make_unique<Platform::TestAlipayClient>();
    // Keeps the payment open until answer() is called, which gives the test time to tap in
    // between.
    client->setAnswersAutomatically(false);
    // Taken before the move, as the service owns the client afterwards. The pointer can be used
    // only while this client stays the default service.
    Platform::TestAlipayClient *alipay = client.get();
    Platform::AlipayClient::setDefaultService(std::move(client));
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    TestSupport::click(PaymentTest::channelButton(page, 7));
    // Follows at once, with no wait in between, so the first request is still on its way.
    TestSupport::click(PaymentTest::channelButton(page, 7));
    QVERIFY(TestSupport::waitFor([alipay] { return alipay->orderStrings().size() == 1; }));
    QVERIFY(AccountPageFixture::settle());
    TestSupport::click(PaymentTest::channelButton(page, 7)); // while the payment runs
    // Gives a wrongly started second payment time to reach the client before the strings are
    // counted again.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(alipay->orderStrings().size(), 1);
    // "6001" is Alipay's code for a payment the user cancelled, so the result page offers button2.
    alipay->answer(QStringLiteral("6001"));
    QVERIFY(TestSupport::waitFor([] { return PaymentTest::resultPage() != nullptr; }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(PaymentTest::pages<PayDetailView>().size(), 1);
    // After the result the channel may be tried again.
    TestSupport::click(PaymentTest::resultPage()->button2);
    QVERIFY(TestSupport::waitFor([] { return PaymentTest::resultPage() == nullptr; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(AccountPageFixture::settle());
    TestSupport::click(PaymentTest::channelButton(page, 7));
    // The second string shows that the block on the channel ended with the result.
    QVERIFY(TestSupport::waitFor([alipay] { return alipay->orderStrings().size() == 2; }));
}

// Two cashiers are open and WeChat's answer is posted to the whole app, so each page has to know
// whether the payment was its own.
void tst_Cashier::weChatResultGoesToItsOwnCashier()
{
    SubmitOrderView *idle = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(idle);
    // Seeded before its cashier opens, with an amount of its own.
    PaymentTest::seedOrder(*f, QStringLiteral("220002"), 100);
    SubmitOrderView *paying = PaymentTest::openCashier(QStringLiteral("220002"));
    QVERIFY(paying && idle != paying);
    // A WeChat answer nobody here started opens nothing.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("requestPayAPI"), nullptr,
                                                                  {{QStringLiteral("object"), QStringLiteral("0")}});
    QVERIFY(TestSupport::runQueued());
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
    TestSupport::click(PaymentTest::channelButton(paying, 9));
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(PaymentTest::waitForResult());
    QVERIFY(TestSupport::runQueued());
    // If the idle cashier reacted as well, there would be two result pages.
    QCOMPARE(PaymentTest::pages<PayDetailView>().size(), 1);
    QCOMPARE(PaymentTest::resultPage()->orderNo, QStringLiteral("220002"));
    QCOMPARE(PaymentTest::resultPage()->label1->text(), QStringLiteral("支付成功"));
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("220002")), 1);
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("220001")), 0);
}

// Checks which pages the way out closes: the result and the cashier go, the page underneath
// remains.
void tst_Cashier::backLeavesTheBuyingPath()
{
    // A page that is not on the buying path stays (an order page under the cashier).
    auto *below = ShareView::open<ShareView>(Kit::Screen::bounds(), qint64(1));
    SubmitOrderView *page = PaymentTest::openCashier(QStringLiteral("220001"));
    QVERIFY(page);
    int refreshes = 0;
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("RefreshOrderView"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    // Leaving the cashier by its back button opens the result as cancelled.
    page->ViewBack();
    QVERIFY(PaymentTest::waitForResult());
    QCOMPARE(PaymentTest::resultPage()->label1->text(), QStringLiteral("用户取消支付"));
    // One tap has to close both pages, the result and the cashier that opened it.
    TestSupport::click(PaymentTest::resultPage()->button3);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
    QVERIFY(PaymentTest::pages<SubmitOrderView>().isEmpty());
    QVERIFY(Singleton::getRootView()->subviews().contains(below));
    // Exactly once, so the order lists are told to reload but not twice for one way out.
    QCOMPARE(refreshes, 1);
}

MALL_TEST_MAIN(tst_Cashier)
#include "tst_Cashier.moc"
