// The Alipay transfer as a buyer meets it: an unpaid order, the cashier's transfer channel, the
// transfer page with the amount and the account, the trade number typed and reported, the mall
// handling it later, and the ways out of the page.
#include "MineFixture.h"
#include "Clocks.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Checkout/AliPayZhuanZhangView.h"
#include "Checkout/AliTransferRules.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/UseTipWebView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Orders/OrderDetailViewV2.h"
#include "Waiting.h"
#include "sandbox/Server.h"
#include "sandbox/SoapClient.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Plays the buyer on the real pages against the sandbox server, and checks the outcome in the
// widgets, the server's request log and its store. openTransfer() is the usual way in; one test
// taps the cashier itself to watch the opening, and one builds the page from a hand-made record.
// IsPayOver divides the page's life: before it the submit button reports the typed number, after
// it the same button opens the order detail. Tests that report a number wait for that flag before
// they look at the finished form.
const QString transferPageOrder = QStringLiteral("240001");

// Makes a repeatable number of the given length. The step of 3 runs through all ten digits before
// repeating: 2, 5, 8, 1, 4, 7, 0, 3, 6, 9, then 2 again. A number cut short or shifted on its way
// therefore differs from the one typed.
QString transferPageNumber(int length)
{
    QString digits;
    for (int i = 0; i < length; ++i)
        digits += QChar(u'0' + (i * 3 + 2) % 10);
    return digits;
}

// Counts the log entries that name the report action, so it also sees a report that left no row in
// ali_transfers.
int transferPageReports(MineFixture &f)
{
    return f.sandbox.server().recentLog().filter(QStringLiteral("set_alitransfer_order")).size();
}

} // namespace

class tst_AliTransferPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheCashier();
    void wrongNumberIsRefused_data();
    void wrongNumberIsRefused();
    void reportedNumberFinishesTheForm_data();
    void reportedNumberFinishesTheForm();
    void aSecondTapSendsNothing_data();
    void aSecondTapSendsNothing();
    void backShowsCancelledOverTheCashier();
    void longPressCopiesTheAccount();
    void closeKeepsTheOrderPages();
    void helpAndFewSteps();

private:
    AliPayZhuanZhangView *openTransfer();
    void report(AliPayZhuanZhangView *page, const QString &number);
    std::unique_ptr<MineFixture> f;
};

void tst_AliTransferPage::init()
{
    // The amount is in fen: 2510 must appear as "25.10" on the page. The closing zero catches an
    // amount printed without its two decimals.
    f = PaymentTest::sellerWithOrder(transferPageOrder, 2510, {.goodsName = QStringLiteral("保温杯 500ml")});
}

void tst_AliTransferPage::cleanup()
{
    AccountPageFixture::settle();
    // longPressCopiesTheAccount() moves the clock by hand. Going back to the system clock here,
    // rather than at the end of that test, also covers a check that fails and returns early.
    Kit::Clock::useSystemClock();
    f.reset();
}

// Returns null when the cashier or its transfer channel is not there, because QVERIFY cannot be
// used in a function that returns a value. Callers must check the result before using it.
AliPayZhuanZhangView *tst_AliTransferPage::openTransfer()
{
    SubmitOrderView *cashier = PaymentTest::openCashier(transferPageOrder);
    Kit::Button *channel = cashier ? PaymentTest::channelButton(cashier, 20) : nullptr;
    if (!channel)
        return nullptr;
    TestSupport::click(channel);
    return PaymentTest::waitForPage<AliPayZhuanZhangView>();
}

// Types and taps without waiting for the answer; the caller waits for IsPayOver itself.
void tst_AliTransferPage::report(AliPayZhuanZhangView *page, const QString &number)
{
    AccountPageFixture::typeInto(page->TextFiled, number);
    TestSupport::click(page->submitButton);
}

void tst_AliTransferPage::opensFromTheCashier()
{
    SubmitOrderView *cashier = PaymentTest::openCashier(transferPageOrder);
    QVERIFY(cashier);
    Kit::Button *channel = PaymentTest::channelButton(cashier, 20);
    QVERIFY(channel);
    // A second tap while the information is on its way opens no second page.
    TestSupport::click(channel);
    TestSupport::click(channel);
    QVERIFY(TestSupport::waitFor([] { return PaymentTest::topPage<AliPayZhuanZhangView>() != nullptr; }));
    // A second page or request would come later than the first. Settling and running the queued
    // calls before counting keeps the two checks for exactly one from passing too early.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(PaymentTest::pages<AliPayZhuanZhangView>().size(), 1);
    QCOMPARE(f->sandbox.server().recentLog().filter(QStringLiteral("get_alitransfer_info")).size(), 1);

    AliPayZhuanZhangView *page = PaymentTest::topPage<AliPayZhuanZhangView>();
    QCOMPARE(page->titleName, QStringLiteral("支付宝转账"));
    QCOMPARE(page->OrderNO, transferPageOrder);
    QVERIFY(!page->IsPayOver);
    QCOMPARE(page->amountLabel->text(), QStringLiteral("25.10"));
    QCOMPARE(page->ZhangHu->text(), QStringLiteral("zhuanzhang@mall-sandbox.cn"));
    QCOMPARE(page->stepImages, (QStringList{"zfbzz01", "zfbzz02_01", "zfbzz03"}));
    // The waiting form labels two steps; the third label comes with the finished form, as
    // reportedNumberFinishesTheForm() checks.
    QCOMPARE(page->stepLabels.size(), 2);
    QCOMPARE(page->stepLabels.at(0)->text(), QStringLiteral("提交订单\n2016-05-01 10:00:00"));
    QCOMPARE(page->stepLabels.at(1)->text(), QStringLiteral("支付宝转账"));
    QVERIFY(page->hintStrip);
    QVERIFY(page->BackBtn && !page->CloseBtn);
    QCOMPARE(page->submitButton->title(), QStringLiteral("提交转账订单号"));
    QCOMPARE(page->TextFiled->placeholder(), QStringLiteral("请正确填写您的支付宝订单号"));
    // The running edition's notice with its service phone, whole.
    QVERIFY(page->noticeLabel);
    QVERIFY(page->noticeLabel->text().contains(QStringLiteral("Tovima客服电话：400-")));
    QCOMPARE(page->noticeLabel->text(), AliTransferRules::editionNotice());
    QVERIFY(!page->noticeLabel->displayedText().contains(QChar(0x2026))); // tall enough for its lines
    TestSupport::screenshot(f->window->window(), QStringLiteral("transfer-waiting"));
}

void tst_AliTransferPage::wrongNumberIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    // The accepted lengths are a list and not a range: 30 lies between the accepted 28 and 32 and
    // is still refused. 27 misses the shortest length by one.
    QTest::newRow("30 digits") << transferPageNumber(30);
    QTest::newRow("27 digits") << transferPageNumber(27);
    QTest::newRow("nothing") << QString();
}

void tst_AliTransferPage::wrongNumberIsRefused()
{
    QFETCH(QString, typed);
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    // A tap on the field starts the typing; the body's tap does not end it.
    TestSupport::click(page->TextFiled);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(page->TextFiled->isEditing());
    // The end of editing (a tap on the body, here on the amount) tells at once.
    AccountPageFixture::typeInto(page->TextFiled, typed);
    QVERIFY(page->TextFiled->isEditing());
    // The same text is expected twice, once from the end of editing and once from the submission.
    // Without clearing before each tap, the second check could pass on the first message.
    Kit::Toast::clearLastText();
    TestSupport::click(page->amountLabel);
    QVERIFY(!page->TextFiled->isEditing());
    QCOMPARE(Kit::Toast::lastText(), AliTransferRules::wrongNumberText());
    // The submission tells again and sends nothing.
    Kit::Toast::clearLastText();
    TestSupport::click(page->submitButton);
    QCOMPARE(Kit::Toast::lastText(), AliTransferRules::wrongNumberText());
    // A request sent by mistake would need time to reach the server. The round trip and the
    // settling give it that time before the log and the table are checked for nothing.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(transferPageReports(*f), 0);
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM ali_transfers")).toInt(), 0);
    QVERIFY(!page->IsPayOver);
    // The refused text stays in the field, so the buyer can correct it instead of typing it again.
    QCOMPARE(page->TextFiled->text(), typed);
}

void tst_AliTransferPage::reportedNumberFinishesTheForm_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("28 digits") << 28;
    QTest::newRow("32 digits") << 32;
}

void tst_AliTransferPage::reportedNumberFinishesTheForm()
{
    QFETCH(int, length);
    const QString number = transferPageNumber(length);
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    // An accepted number ends its editing quietly.
    AccountPageFixture::typeInto(page->TextFiled, number);
    Kit::Toast::clearLastText();
    // The tap lands in the middle of the width and 20 above the lower edge of the scroll view,
    // away from the field and the button, so it ends the editing without submitting.
    TestSupport::clickAt(page->MainScrollView, QPoint(page->MainScrollView->width() / 2,
                                                      page->MainScrollView->height() - 20)); // the grey under the notice
    QVERIFY(!page->TextFiled->isEditing());
    QVERIFY(Kit::Toast::lastText().isEmpty());
    TestSupport::click(page->submitButton);
    QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver; }));
    QVERIFY(AccountPageFixture::settle());

    // The finished form: the number in placeholder style in a field that takes no touches.
    QCOMPARE(page->TextFiled->text(), QString());
    QCOMPARE(page->TextFiled->placeholder(), number);
    TestSupport::click(page->TextFiled);
    QVERIFY(!page->TextFiled->isEditing());
    QVERIFY(!page->BackBtn);
    QVERIFY(page->CloseBtn);
    QCOMPARE(page->CloseBtn->title(), QStringLiteral("关闭"));
    QVERIFY(!page->hintStrip);
    QVERIFY(!page->noticeLabel);
    QCOMPARE(page->stepImages, (QStringList{"zfbzz01", "zfbzz02", "zfbzz03_01"}));
    QCOMPARE(page->stepLabels.size(), 3);
    QVERIFY(page->stepLabels.at(2)->text().startsWith(QStringLiteral("等待处理\n")));
    QVERIFY(page->applyTimeLabel && !page->applyTimeLabel->text().isEmpty());
    QCOMPARE(page->handleLabel->text(), QStringLiteral("预计24小时内处理完成"));
    QCOMPARE(page->submitButton->title(), QStringLiteral("查看订单详情"));
    // Reported, not paid.
    QCOMPARE(PaymentTest::payStatus(*f, transferPageOrder), 0);
    if (length == 28)
        TestSupport::screenshot(f->window->window(), QStringLiteral("transfer-finished"));

    // The mall handles the transfer; the order detail shows it paid.
    Sandbox::SoapClient control(f->sandbox.server().baseUrl());
    const auto handled = control.post(QStringLiteral("/sandbox/orders/transfer-handled"),
                                      QJsonDocument(QJsonObject{{QStringLiteral("order_no"), transferPageOrder}}).toJson(),
                                      QByteArray(), "application/json");
    QCOMPARE(handled.status, 200);
    TestSupport::click(page->submitButton);
    // The detail page can be on top before its order has arrived. Waiting for OrderMine as well
    // keeps the pay_status check below from reading a null record.
    QVERIFY(TestSupport::waitFor([] {
        auto *detail = PaymentTest::topPage<OrderDetailViewV2>();
        return detail && detail->OrderMine;
    }));
    OrderDetailViewV2 *detail = PaymentTest::topPage<OrderDetailViewV2>();
    QCOMPARE(detail->orderNo, transferPageOrder);
    QCOMPARE(detail->OrderMine->pay_status, 1);
    QVERIFY(detail->orderStateLabel->text() != QStringLiteral("等待付款"));
    // The transfer page stays under it.
    QCOMPARE(PaymentTest::pages<AliPayZhuanZhangView>().size(), 1);
}

void tst_AliTransferPage::aSecondTapSendsNothing_data()
{
    QTest::addColumn<bool>("reported"); // the form the taps meet
    QTest::newRow("提交转账订单号") << false;
    QTest::newRow("查看订单详情") << true;
}

void tst_AliTransferPage::aSecondTapSendsNothing()
{
    QFETCH(bool, reported);
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    AccountPageFixture::typeInto(page->TextFiled, transferPageNumber(28));
    // In the "查看订单详情" row the number is reported first, so the two taps meet the finished form. In
    // the other row they meet the typed number and are the report themselves.
    if (reported) {
        TestSupport::click(page->submitButton);
        QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver; }));
        QVERIFY(AccountPageFixture::settle());
    }
    const auto summaries = [this] { return f->sandbox.server().recentLog().filter(QStringLiteral("GetOrderInfo")).size(); };
    // Taken after the preparation and before the taps, so that only the order requests caused by
    // the taps enter the difference.
    const int summariesBefore = summaries();
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(page->submitButton);
    TestSupport::tapThrough(page->submitButton);
    if (reported)
        QVERIFY(TestSupport::waitFor([] {
            auto *detail = PaymentTest::topPage<OrderDetailViewV2>();
            return detail && detail->OrderMine;
        }));
    else
        QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver; }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    // One report is right for both rows: in the first it comes from the two taps together, in the
    // second from the preparation, and the taps on the finished form must add none.
    QCOMPARE(transferPageReports(*f), 1);
    if (reported) {
        // The order summary and the detail's own load: one each.
        QCOMPARE(summaries() - summariesBefore, 2);
        QCOMPARE(PaymentTest::pages<OrderDetailViewV2>().size(), 1);
    } else {
        QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM ali_transfers")).toInt(), 1);
    }
}

void tst_AliTransferPage::backShowsCancelledOverTheCashier()
{
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    // Leaving while a half-typed number is being edited is no submission: no word on the number.
    AccountPageFixture::typeInto(page->TextFiled, QStringLiteral("2016"));
    QVERIFY(page->TextFiled->isEditing());
    Kit::Toast::clearLastText();
    TestSupport::click(page->BackBtn);
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *result = PaymentTest::resultPage();
    QCOMPARE(result->label1->text(), QStringLiteral("用户取消支付"));
    QCOMPARE(result->orderNo, transferPageOrder);
    QCOMPARE(result->PayType, 2);
    QCOMPARE(result->PayState, 6001);
    QVERIFY(PaymentTest::pages<AliPayZhuanZhangView>().isEmpty());
    QCOMPARE(PaymentTest::pages<SubmitOrderView>().size(), 1);
    // A message on the number could still be waiting in the queue, so the queue is emptied before
    // the toast is checked.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(Kit::Toast::lastText().isEmpty());
    // "继续支付" uncovers the cashier.
    TestSupport::click(result->button2);
    QVERIFY(TestSupport::waitFor([] { return PaymentTest::pages<PayDetailView>().isEmpty(); }));
    QCOMPARE(PaymentTest::pages<SubmitOrderView>().size(), 1);
}

void tst_AliTransferPage::longPressCopiesTheAccount()
{
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    // A known text on the pasteboard makes "nothing copied" visible after the short tap.
    Kit::Pasteboard::setString(QStringLiteral("before"));
    Kit::Toast::clearLastText();
    // The length of a press is made by moving Kit::Clock forward, not by waiting, so the result
    // does not hang on how fast the machine is.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    QWidget *window = f->window->window();
    const QPoint onAccount = page->ZhangHu->mapTo(window, QPoint(page->ZhangHu->width() - 20, page->ZhangHu->height() / 2));
    // A short tap copies nothing.
    {
        TestSupport::Finger finger(window, onAccount);
        Kit::Clock::advance(200);
        finger.release();
    }
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("before"));
    TestSupport::Finger finger(window, onAccount);
    // Together with the short tap this brackets the long press: held for 200 it must not copy,
    // held for 600 it must.
    Kit::Clock::advance(600);
    finger.release();
    QCOMPARE(Kit::Pasteboard::string(), page->ZhangHu->text());
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("zhuanzhang@mall-sandbox.cn"));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("复制成功"));
}

void tst_AliTransferPage::closeKeepsTheOrderPages()
{
    // The order page the buyer paid from stays; the cashier and an earlier result page go.
    auto *orderPage = ShareView::open<OrderDetailViewV2>(Kit::Screen::bounds(), qint64(1), transferPageOrder, QVariant(0));
    ShareView::open<PayDetailView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([orderPage] { return orderPage->OrderMine && AccountPageFixture::settle(1); }));
    AliPayZhuanZhangView *page = openTransfer();
    QVERIFY(page);
    report(page, transferPageNumber(28));
    QVERIFY(TestSupport::waitFor([page] { return page->IsPayOver; }));
    QVERIFY(AccountPageFixture::settle());
    int refreshes = 0;
    QObject listener;
    // The observer is added only after the report has settled, so the count of one belongs to the
    // close button alone.
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("RefreshOrderView"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    TestSupport::click(page->CloseBtn);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(PaymentTest::pages<AliPayZhuanZhangView>().isEmpty());
    QVERIFY(PaymentTest::pages<SubmitOrderView>().isEmpty());
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
    QVERIFY(Singleton::getRootView()->subviews().contains(orderPage));
    QCOMPARE(refreshes, 1);
    QCOMPARE(PaymentTest::payStatus(*f, transferPageOrder), 0);
}

void tst_AliTransferPage::helpAndFewSteps()
{
    // A record of one step and no scope: the page shows what is there and refuses every number.
    auto record = AlipayZhuanZhangModel::fromData(QVariantMap{
        {QStringLiteral("operaters"), QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("提交订单")}}}},
        {QStringLiteral("transfer_amount"), QStringLiteral("0.3")},
        {QStringLiteral("desc_url"), QString(f->sandbox.server().baseUrl() + QStringLiteral("/alitransfer.html"))}});
    QVERIFY(record);
    auto *page = new AliPayZhuanZhangView(Kit::Screen::bounds(), transferPageOrder, record);
    page->present(Singleton::getRootView());
    // A label joins name, line break and time. With the time missing the break remains, while a
    // step that is missing altogether gives an empty label.
    QCOMPARE(page->stepLabels.at(0)->text(), QStringLiteral("提交订单\n"));
    QCOMPARE(page->stepLabels.at(1)->text(), QString());
    QCOMPARE(page->amountLabel->text(), QStringLiteral("0.30"));
    // 28 digits pass with the sandbox's own record. Here the scope is empty, so no length is
    // accepted and the same number is refused.
    AccountPageFixture::typeInto(page->TextFiled, transferPageNumber(28));
    Kit::Toast::clearLastText();
    TestSupport::click(page->submitButton);
    QCOMPARE(Kit::Toast::lastText(), AliTransferRules::wrongNumberText());
    // The finished form of so short a record reads no step past the end.
    page->IsPayOver = true;
    page->CreatUI();
    QCOMPARE(page->stepLabels.size(), 3);
    QCOMPARE(page->stepLabels.at(2)->text(), QString());

    TestSupport::click(page->HelpBtn);
    UseTipWebView *help = PaymentTest::topPage<UseTipWebView>();
    QVERIFY(help);
    QCOMPARE(help->titleName, QStringLiteral("支付宝转账说明"));
    QCOMPARE(help->url, record->desc_url);
    QVERIFY(PaymentTest::pages<AliPayZhuanZhangView>().contains(page));
}

MALL_TEST_MAIN(tst_AliTransferPage)
#include "tst_AliTransferPage.moc"
