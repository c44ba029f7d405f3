// The bounty fee payment as a publisher meets it, with the local pay clients and the sandbox's
// notices: a new task paid by Alipay, reviewed, published and found by a taker; WeChat paid and
// cancelled; the card page; back and "继续支付" with one result per payment; a client's word
// without a notice; the channel rows; and both requests under every fault.
#include "../Checkout/PaymentTestSupport.h"
#include "PublishFixture.h"
#include "TestMain.h"

#include "App/AppDelegate.h"
#include "Bounty/Publish/MoneyRewardPayResultView.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Checkout/PayByCard.h"
#include "Common/PaidCheck.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "Platform/AlipayClient.h"
#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"
#include "Platform/LocalWeChatClient.h"
#include "Platform/SandboxSheet.h"
#include "Platform/TestAlipayClient.h"
#include "Platform/TestWeChatClient.h"
#include "Platform/WeChatClient.h"
#include "sandbox/handlers/Handlers.h"

#include <QPointer>
#include <QPushButton>

namespace {

// The publisher with the local pay clients and the application's road back from them.
struct FeeSession : PublishFixture
{
    // The clients and the URL handler are set through static functions and so outlive this object.
    // A test that wants another client must install it after constructing the session, or this
    // constructor would replace it.
    FeeSession()
    {
        Platform::AlipayClient::setDefaultService(std::make_unique<Platform::LocalAlipayClient>());
        Platform::WeChatClient::setApi(std::make_unique<Platform::LocalWeChatClient>());
        delegate = std::make_unique<AppDelegate>(nullptr);
        AppDelegate *d = delegate.get();
        // The handler keeps a raw pointer to the delegate, which the session owns. It may be
        // called only while the delegate lives.
        Platform::AppURLHandler::setHandler([d](const QUrl &url) { return d->openURL(url.toString()); });
    }
    // Settling comes first because work still running may come back through the URL handler, which
    // needs the delegate. Only then is the delegate destroyed and the handler that points to it
    // removed.
    ~FeeSession()
    {
        AccountPageFixture::settle();
        delegate.reset();
        Platform::AppURLHandler::setHandler(nullptr);
        Platform::AlipayClient::setDefaultService(nullptr);
    }

    // A new task of three shares at 19.99 saved through the summary, its pay page open.
    MoneyRewardPayView *payPageOfANewTask()
    {
        // Three shares at 19.99 make 59.97, or 5997 fen. The amounts expected in the tests below
        // all come from these two fields.
        auto draft = std::make_shared<MoneyRewardAddModel>();
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(Qt::darkGreen);
        draft->title = QStringLiteral("关注公众号领红包");
        draft->icon = PublishDraft::iconJson(icon);
        draft->content = QStringLiteral("关注后截图");
        draft->min_num_img = QStringLiteral("1");
        draft->img_count = QStringLiteral("2");
        draft->task_number = QStringLiteral("3");
        draft->amount = QStringLiteral("19.99");
        // The end date is counted from today, so the task is not yet over whenever the test runs.
        draft->end_time = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
        draft->is_auto = 0;
        draft->client_type = 10;
        draft->task_type = 0;
        draft->reward_type = 0;
        draft->reward_name = QStringLiteral("红包");
        // The summary gets no draft as an argument; it works on the shared one, which must
        // therefore be set before the page opens.
        Singleton::shareInstance()->MoneyRewardAddModel = draft;
        auto *summary = ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), true);
        TestSupport::click(summary->actionButton);
        // The pay page opens only after the save has been answered. Null comes back if it never
        // appears, so callers have to check the result.
        if (!TestSupport::waitFor([this] { return topOf<MoneyRewardPayView>() != nullptr; }))
            return nullptr;
        return channelsIn(topOf<MoneyRewardPayView>());
    }

    // Null goes in and null comes out, and a page whose requests are not answered in time also
    // gives null. One check by the caller covers both cases.
    static MoneyRewardPayView *channelsIn(MoneyRewardPayView *page)
    {
        return page && answered(page) ? page : nullptr;
    }

    // The id comes from the current draft, so this works only after the save and before the draft
    // is let go, as "返回赏金任务首页" does.
    qint64 taskId() const { return PublishDraft::current()->t_id.toLongLong(); }
    // The value is read from the mall's table and not from a page, so a test can set what the mall
    // holds against what the app shows.
    int paidOf(qint64 task)
    {
        return sandbox.server().store().value(QStringLiteral("SELECT pay_status FROM reward_tasks WHERE id = ?"), { task }).toInt();
    }

    std::unique_ptr<AppDelegate> delegate;
};

// Rows are found by object name, for example "channel7". The result is null when the row was not
// built, which channelRows relies on for a missing WeChat.
Kit::Button *channel(MoneyRewardPayView *page, int paymentId)
{
    return page->findChild<Kit::Button *>(QStringLiteral("channel%1").arg(paymentId));
}

// True means only that a sheet came up and its button was tapped. The payment's outcome arrives
// later and has to be awaited separately.
bool answerSheet(const QString &title)
{
    if (!TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }))
        return false;
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(title));
    return true;
}

// Pass the number of result pages already open: with 1, the wait ends when a second one exists.
// Without it, an older page would satisfy the wait at once.
MoneyRewardPayResultView *waitForResult(FeeSession &f, int already = 0)
{
    if (!TestSupport::waitFor([&f, already] { return PaymentTest::pages<MoneyRewardPayResultView>().size() > already; }))
        return nullptr;
    Q_UNUSED(f);
    return PaymentTest::topPage<MoneyRewardPayResultView>();
}

// A new task paid with a client that says "9000" and sends the mall no notice: its result page
// once the mall has first answered the check (not paid).
MoneyRewardPayResultView *resultBeforeTheNotice(FeeSession &f)
{
    // This replaces the local client from the session's constructor and has to happen before the
    // channel is tapped.
    Platform::AlipayClient::setDefaultService(std::make_unique<Platform::TestAlipayClient>());
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    if (!pay)
        return nullptr;
    TestSupport::click(channel(pay, 7));
    MoneyRewardPayResultView *result = waitForResult(f);
    // Waiting for the first answer matters: before it, "正在处理中，请稍等" could be just the page's
    // opening text. After it, the text shows how the page takes an unpaid answer.
    if (!result || !result->paidCheck
        || !TestSupport::waitFor([result] { return result->paidCheck->answers() >= 1; }))
        return nullptr;
    return result;
}

} // namespace

// Each test function builds its own fixture on the stack, so no test or data row depends on the
// tasks and payments of another.
class tst_MoneyRewardPayView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewTaskFromPaymentToTheHall();
    void weChatOutcomes_data();
    void weChatOutcomes();
    void cardPage_data();
    void cardPage();
    void backThenPayAgainGivesOneResultPerPayment();
    void clientSaysPaidWithoutNotice();
    void taskWaitsWhileTheMallHasNotConfirmed();
    void aSecondTapWhileAPaymentRunsSendsNothing_data();
    void aSecondTapWhileAPaymentRunsSendsNothing();
    void payDataThatIsNoObjectStartsNoClient_data();
    void payDataThatIsNoObjectStartsNoClient();
    void channelRows_data();
    void channelRows();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_MoneyRewardPayView::aNewTaskFromPaymentToTheHall()
{
    FeeSession f;
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    QVERIFY(pay);
    // The id is kept in a local so that the table checks after publishing do not need a current
    // draft.
    const qint64 task = f.taskId();
    // The task's publish_state runs through this test as 2 while unpaid, 0 once paid and waiting
    // for review, 4 when passed and 1 when published.
    QCOMPARE(f.stateOf(task), 2);
    TestSupport::click(channel(pay, 7));
    QVERIFY(answerSheet(QStringLiteral("支付")));
    MoneyRewardPayResultView *result = waitForResult(f);
    QVERIFY(result);
    // Paid once the mall has it so.
    QVERIFY(TestSupport::waitFor([result] { return result->stateLabel->text() == QStringLiteral("支付成功!\n任务正在审核，请耐心等待！"); }));
    QVERIFY(result->shownPaid());
    QVERIFY(result->amountLabel->text().contains(QStringLiteral("59.97")));
    QVERIFY(!result->payButton);
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-result-paid"));
    // The notice paid it, to the fen, and the task waits for review with its escrow.
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(task) == 0; }));
    QCOMPARE(f.paidOf(task), 1);
    // The escrow is held in fen: 3 shares at 19.99 are 59.97, stored as 5997.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = ?"), { task }).toLongLong(),
             qint64(5997));

    TestSupport::click(result->showButton);
    // Both the page and its button are awaited, because the button is used right after and may
    // come later than the page.
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() && f.topOf<MoneyRewardSubmitStepThree>()->actionButton; }));
    auto *reviewing = f.topOf<MoneyRewardSubmitStepThree>();
    QCOMPARE(reviewing->actionButton->title(), QStringLiteral("审核中……"));
    // The draft has to follow the mall's answer as well, since the summary shows its state from
    // there.
    QCOMPARE(PublishDraft::current()->task_state.toInt(), 0);
    QCOMPARE(PublishDraft::current()->pay_status.toInt(), 1);

    // The reviewer passes it; the summary offers publishing, and "确定" puts it in the hall.
    QCOMPARE(Sandbox::Handlers::reviewBountyTask(f.sandbox.server().store(), task, QStringLiteral("pass"), QString()), QString());
    QCOMPARE(f.stateOf(task), 4);
    // The review was written straight to the store, so the app's draft knows nothing of it. It is
    // set by hand before a new summary is opened.
    PublishDraft::current()->task_state = 4;
    auto *passed = ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), true);
    QCOMPARE(passed->actionButton->title(), QStringLiteral("发布任务"));
    TestSupport::click(passed->actionButton);
    // The first tap only brings up the confirmation. The button that publishes is looked for
    // inside the mask view.
    TestSupport::click(passed->RejectMaskView->findChild<Kit::Button *>(QStringLiteral("releaseButton")));
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(task) == 1; }));
    // Publishing also closes the summary, and this is awaited separately from the change in the
    // table.
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() == nullptr; }));
    // What the takers' hall lists: running and paid.
    QCOMPARE(f.sandbox.server().store().value(
                 QStringLiteral("SELECT COUNT(*) FROM reward_tasks WHERE id = ? AND publish_state = 1 AND pay_status = 1"), { task }).toInt(),
             1);
}

void tst_MoneyRewardPayView::weChatOutcomes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    // This is the publish_state expected in the mall: 0 after payment, 2 when the task is left
    // waiting for its fee.
    QTest::addColumn<int>("state");
    QTest::newRow("paid") << "支付" << "支付成功!\n任务正在审核，请耐心等待！" << 0;
    QTest::newRow("cancelled") << "取消" << "用户取消支付！" << 2;
}

void tst_MoneyRewardPayView::weChatOutcomes()
{
    QFETCH(QString, answer);
    QFETCH(int, state);
    FeeSession f;
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    QVERIFY(pay);
    TestSupport::click(channel(pay, 9));
    QVERIFY(answerSheet(answer));
    MoneyRewardPayResultView *result = waitForResult(f);
    QVERIFY(result);
    QFETCH(QString, text);
    QVERIFY(TestSupport::waitFor([&] { return result->stateLabel->text() == text; }));
    // The label and the table change at different times, so each has its own wait. In the
    // cancelled row the state is 2 from the start and this wait passes at once.
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(f.taskId()) == state; }));
    // The button for paying again exists exactly when the fee is unpaid: state 2 needs it, state 0
    // must not have it.
    QCOMPARE(result->payButton != nullptr, state != 0);
    if (state != 0) {
        TestSupport::screenshot(f.window->window(), QStringLiteral("publish-result-unpaid"));
        // Unpaid: "查看任务" shows the task waiting for payment.
        TestSupport::click(result->showButton);
        // Tapping "查看任务" is what brings the draft in line with the unpaid result, and the summary
        // then offers paying again.
        QCOMPARE(PublishDraft::current()->task_state.toInt(), 2);
        QCOMPARE(PublishDraft::current()->pay_status.toInt(), 0);
        QCOMPARE(f.topOf<MoneyRewardSubmitStepThree>()->actionButton->title(), QStringLiteral("托管赏金"));
    }
}

void tst_MoneyRewardPayView::cardPage_data()
{
    QTest::addColumn<bool>("pays");
    QTest::addColumn<QString>("text");
    // The card page has its own success text, unlike Alipay and WeChat. Closing it gives the same
    // text as a cancelled payment there.
    QTest::newRow("paid") << true << "支付成功，等待任务上线！";
    QTest::newRow("closed before paying") << false << "用户取消支付！";
}

void tst_MoneyRewardPayView::cardPage()
{
    QFETCH(bool, pays);
    FeeSession f;
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    QVERIFY(pay);
    TestSupport::click(channel(pay, 16));
    QVERIFY(TestSupport::waitFor([&] { return !f.root()->findChildren<PayByCard *>().isEmpty(); }));
    // The last one found is taken as the page just opened.
    PayByCard *card = f.root()->findChildren<PayByCard *>().last();
    // The web page loads on its own time. A tap before the "pay" element is shown would find
    // nothing to press.
    QVERIFY(PaymentTest::webPayShows(card->webView, QStringLiteral("pay")));
    if (pays)
        PaymentTest::webPayTap(card->webView, QStringLiteral("pay"));
    else
        TestSupport::click(PaymentTest::backButton(card));
    MoneyRewardPayResultView *result = waitForResult(f);
    QVERIFY(result);
    QFETCH(QString, text);
    QVERIFY(TestSupport::waitFor([&] { return result->stateLabel->text() == text; }));
    // The comparisons below do not wait. One more exchange with the server lets a late change
    // arrive first, which matters most for the closed page, where nothing may change.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f.stateOf(f.taskId()), pays ? 0 : 2);
    QCOMPARE(f.paidOf(f.taskId()), pays ? 1 : 0);
}

void tst_MoneyRewardPayView::backThenPayAgainGivesOneResultPerPayment()
{
    FeeSession f;
    // The page is expected to be destroyed during the test. QPointer turns null then, where a
    // plain pointer would dangle.
    QPointer<MoneyRewardPayView> pay(f.payPageOfANewTask());
    QVERIFY(pay);
    // Leaving the pay page by its back button counts as cancelling and opens a result page like
    // any other outcome.
    TestSupport::click(PaymentTest::backButton(pay));
    MoneyRewardPayResultView *cancelled = waitForResult(f);
    QVERIFY(cancelled);
    // The old page is gone only after the flush, so its pointer is checked afterwards.
    PublishFixture::flush();
    QVERIFY(!pay);
    QCOMPARE(cancelled->stateLabel->text(), QStringLiteral("用户取消支付！"));
    QVERIFY(cancelled->amountLabel->text().contains(QStringLiteral("59.97")));
    // Pay again: one more pay page; its WeChat payment opens one result page.
    TestSupport::click(cancelled->payButton);
    MoneyRewardPayView *again = FeeSession::channelsIn(f.topOf<MoneyRewardPayView>());
    QVERIFY(again);
    // Another pay page below (a second "继续支付" of an earlier result) hears nothing of it.
    auto *other = ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, again->orderId, again->AllMoney);
    // This page has the same order and amount as the one that pays. If it also took the WeChat
    // answer for its own, a third result page would open.
    QVERIFY(FeeSession::channelsIn(other));
    // It opened on top, so it is moved below its siblings; otherwise it would cover the channel
    // rows tapped next.
    other->lower();
    TestSupport::click(channel(again, 9));
    QVERIFY(answerSheet(QStringLiteral("支付")));
    // The cancelled result is still open, so the wait is for more than one page.
    QVERIFY(waitForResult(f, 1));
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(f.taskId()) == 0; }));
    // Queued calls are run before counting, so that a surplus result page would already be there.
    // The two expected are the cancelled one and the paid one.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(PaymentTest::pages<MoneyRewardPayResultView>().size(), 2);
    // "返回赏金任务首页" takes every publishing page away in one step and lets the draft go.
    TestSupport::click(PaymentTest::topPage<MoneyRewardPayResultView>()->homeButton);
    PublishFixture::flush();
    QVERIFY(PaymentTest::pages<MoneyRewardPayResultView>().isEmpty());
    QVERIFY(PaymentTest::pages<MoneyRewardPayView>().isEmpty());
    QVERIFY(!PublishDraft::current());
}

void tst_MoneyRewardPayView::clientSaysPaidWithoutNotice()
{
    FeeSession f;
    MoneyRewardPayResultView *result = resultBeforeTheNotice(f);
    QVERIFY(result);
    // IsPay() follows the client's word and is true already, while shownPaid() stays false until
    // the mall confirms. The page's texts and buttons go by the second.
    QVERIFY(result->IsPay());
    // The tables are read after a further round trip, so they show that the client's word alone
    // does not mark the task paid.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f.stateOf(f.taskId()), 2);
    QCOMPARE(f.paidOf(f.taskId()), 0);
    // The mall has it unpaid: no success, and no second payment offered while it may still come.
    QCOMPARE(result->stateLabel->text(), QStringLiteral("正在处理中，请稍等"));
    QVERIFY(!result->shownPaid());
    QVERIFY(!result->payButton);
    // The icon is found by its name: the error icon stands for every result not confirmed, here
    // also for one in progress, and gives way to the ok icon below.
    QVERIFY(result->findChild<Kit::ImageView *>(QStringLiteral("order_error_big_icon")));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-result-processing"));
    // The notice comes late; the next question finds the task paid.
    const auto marked = Sandbox::Handlers::markPayOrderPaid(f.sandbox.server().store(), result->OrderNo.toString(), 5997, 7);
    // The order is marked with 5997 fen, the exact fee of 3 × 19.99. The enum is cast so that a
    // failure prints numbers.
    QCOMPARE(int(marked.outcome), int(Sandbox::Handlers::PayMarking::Paid));
    // Nothing in the test prods the page. Its own check has to ask the mall again and find the
    // payment.
    QVERIFY(TestSupport::waitFor([result] { return result->shownPaid(); }));
    QCOMPARE(result->stateLabel->text(), QStringLiteral("支付成功!\n任务正在审核，请耐心等待！"));
    QVERIFY(result->findChild<Kit::ImageView *>(QStringLiteral("order_ok_big_icon")));
    QVERIFY(!result->payButton);
    QCOMPARE(result->homeButton->frame().height(), 50.0);
    TestSupport::click(result->showButton);
    QCOMPARE(PublishDraft::current()->task_state.toInt(), 0);
    QCOMPARE(PublishDraft::current()->pay_status.toInt(), 1);
}

// While the mall has not confirmed what the pay client said, "查看任务" shows the task waiting:
// under review, not marked paid, and no second payment of the same order offered.
void tst_MoneyRewardPayView::taskWaitsWhileTheMallHasNotConfirmed()
{
    FeeSession f;
    MoneyRewardPayResultView *result = resultBeforeTheNotice(f);
    QVERIFY(result);
    QCOMPARE(result->stateLabel->text(), QStringLiteral("正在处理中，请稍等"));
    // The summary from which the task was saved may still be open, so the pages are counted before
    // the tap. Looking only for a summary on top could find the old one.
    const qsizetype summaries = PaymentTest::pages<MoneyRewardSubmitStepThree>().size();
    TestSupport::click(result->showButton);
    QVERIFY(TestSupport::waitFor([&] { return PaymentTest::pages<MoneyRewardSubmitStepThree>().size() > summaries; }));
    MoneyRewardSubmitStepThree *summary = PaymentTest::topPage<MoneyRewardSubmitStepThree>();
    QVERIFY(summary && summary->actionButton);
    QCOMPARE(summary->actionButton->title(), QStringLiteral("审核中……"));
    // Waiting must not lead to a second payment, so the button is shown disabled and there is no
    // cancel button.
    QVERIFY(!summary->actionButton->isEnabled());
    QVERIFY(!summary->cancelButton);
    QCOMPARE(PublishDraft::current()->task_state.toInt(), 0);
    // Only pay_status tells this apart from a confirmed payment: both have task_state 0, but here
    // it stays 0 instead of 1.
    QCOMPARE(PublishDraft::current()->pay_status.toInt(), 0);
    PublishFixture::flush();
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-summary-waiting"));
}

void tst_MoneyRewardPayView::aSecondTapWhileAPaymentRunsSendsNothing_data()
{
    QTest::addColumn<bool>("sameMoment"); // the second tap reaches the row, not the loading cover
    QTest::newRow("second tap on the cover") << false;
    QTest::newRow("second tap in the same moment") << true;
}

void tst_MoneyRewardPayView::aSecondTapWhileAPaymentRunsSendsNothing()
{
    QFETCH(bool, sameMoment);
    FeeSession f;
    auto client = std::make_unique<Platform::TestAlipayClient>();
    // Without automatic answers the payment stays open until the test calls answer(), which gives
    // time for the further taps.
    client->setAnswersAutomatically(false);
    // Ownership moves to the service in the next statement. The raw pointer stays good as long as
    // this client remains installed, which is until the session ends.
    Platform::TestAlipayClient *alipay = client.get();
    Platform::AlipayClient::setDefaultService(std::move(client));
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    QVERIFY(pay);
    // The page has already sent its channel request, so the counts below are relative to this
    // value.
    const int before = pay->requests;
    // Two taps while the pay data comes: one request.
    TestSupport::click(channel(pay, 7));
    // An ordinary click lands on whatever covers the row, here the loading cover. tapThrough goes
    // to the row itself, so the page's own guard is tested and not just the cover.
    if (sameMoment)
        TestSupport::tapThrough(channel(pay, 7));
    else
        TestSupport::click(channel(pay, 7));
    // From here the pay data has arrived and the client is running, a different stage from the two
    // taps above.
    QVERIFY(PublishFixture::answered(pay));
    QCOMPARE(pay->requests, before + 1);
    // While the payment runs, no channel sends anything.
    TestSupport::click(channel(pay, 9));
    TestSupport::click(channel(pay, 7));
    // A request sent from a queued call would be missed if the count were read straight after the
    // taps.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(pay->requests, before + 1);
    alipay->answer(QStringLiteral("6001"));
    QVERIFY(waitForResult(f));
    // Four taps in all lead to one payment and therefore one result page.
    QCOMPARE(PaymentTest::pages<MoneyRewardPayResultView>().size(), 1);
}

void tst_MoneyRewardPayView::payDataThatIsNoObjectStartsNoClient_data()
{
    QTest::addColumn<int>("paymentId");
    QTest::newRow("Alipay") << 7;
    QTest::newRow("WeChat") << 9;
}

void tst_MoneyRewardPayView::payDataThatIsNoObjectStartsNoClient()
{
    QFETCH(int, paymentId);
    FeeSession f;
    MoneyRewardPayView *pay = f.payPageOfANewTask();
    QVERIFY(pay);
    // The count starts after the channel list was answered, so only requests for pay data are
    // added to it.
    const int before = pay->requests;
    // The services say "成功" but send no pay data.
    Sandbox::Fault empty;
    empty.service = QStringLiteral("RewardTaskService");
    empty.action = QStringLiteral("get_reward_task_pay_json");
    empty.mode = Sandbox::Fault::Mode::Code;
    // The reply carries the success code, so the page cannot tell the failure from the code and
    // has to look at the data itself.
    empty.code = QStringLiteral("0000");
    empty.message = QStringLiteral("成功");
    // The fault is used up by the first request, so the second tap below gets the real pay data.
    empty.times = 1;
    f.sandbox.server().addFault(empty);
    // The wait below ends at any toast text, so one left from saving the task has to be cleared
    // first.
    Kit::Toast::clearLastText();
    TestSupport::click(channel(pay, paymentId));
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("支付信息有误，请稍后再试"));
    QVERIFY(PublishFixture::answered(pay));
    // No sheet means the client was never started, and no result page may claim an outcome for a
    // payment that did not begin.
    QVERIFY(!Platform::SandboxSheet::visibleSheet());
    QVERIFY(PaymentTest::pages<MoneyRewardPayResultView>().isEmpty());
    QCOMPARE(f.stateOf(f.taskId()), 2);
    QCOMPARE(f.paidOf(f.taskId()), 0);
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-pay-wrong-info"));
    // The row is free again: the next tap asks anew and the client pays.
    TestSupport::click(channel(pay, paymentId));
    QVERIFY(answerSheet(QStringLiteral("支付")));
    // Two requests in all: the one answered without data and the one that pays. A row left blocked
    // after the first would stop at one.
    QCOMPARE(pay->requests, before + 2);
    QVERIFY(waitForResult(f));
    QVERIFY(TestSupport::waitFor([&] { return f.paidOf(f.taskId()) == 1; }));
}

void tst_MoneyRewardPayView::channelRows_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("WeChat installed") << true;
    QTest::newRow("no WeChat: a gap") << false;
}

void tst_MoneyRewardPayView::channelRows()
{
    QFETCH(bool, weChat);
    // No payment is made here, so the plain fixture is enough, without the delegate and the local
    // clients.
    PublishFixture f;
    auto client = std::make_unique<Platform::TestWeChatClient>();
    client->setInstalled(weChat);
    Platform::WeChatClient::setApi(std::move(client));
    // The page is opened directly with an order number and an amount of 30 fen; no task has to be
    // saved for it.
    auto *pay = FeeSession::channelsIn(ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, QVariant(910001), Money::fromFen(30)));
    QVERIFY(pay);
    const double W = Kit::Screen::width();
    // The count is 5 with and without WeChat, although the WeChat button itself is missing in the
    // second case.
    QCOMPARE(pay->channelRows.size(), 5);
    QCOMPARE(channel(pay, 7)->frame().top(), 80.0);
    QCOMPARE(channel(pay, 7)->frame().height(), W / 4);
    QCOMPARE(channel(pay, 9) != nullptr, weChat);
    // Rows are a quarter of the screen width high and start at 80. On a screen 320 wide, channel 7
    // is at 80 and channel 16 at 240, and it stays there when WeChat between them is missing.
    QCOMPARE(channel(pay, 16)->frame().top(), 80 + 2 * W / 4);
    QVERIFY(channel(pay, 20));
    TestSupport::screenshot(f.window->window(), weChat ? QStringLiteral("publish-pay") : QStringLiteral("publish-pay-no-wechat"));
    // The rows of other channels do nothing.
    TestSupport::click(channel(pay, 17));
    QVERIFY(TestSupport::runQueued());
    // The single request is the one for the channel list.
    QCOMPARE(pay->requests, 1);
}

void tst_MoneyRewardPayView::requestsSurviveFaults_data()
{
    // Every request is combined with each kind of fault, so the test reads two columns, request
    // and fault.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_paychannel_info"), QStringLiteral("get_reward_task_pay_json"),
                                        QStringLiteral("get_reward_task_list_for_seller") });
}

void tst_MoneyRewardPayView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    FeeSession f;
    // The steps below hold this by reference. QPointer lets them see when the page has gone.
    QPointer<MoneyRewardPayView> pay;
    TestSupport::FaultStep step;
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_paychannel_info") {
        step.service = QStringLiteral("AliTransferService");
        // The channel list shows nothing when it fails and says nothing.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        const QVariant order = QVariant(910001);
        step.act = [&] { pay = ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, order, Money::fromFen(5997)); };
        // The channel list is asked for again on the same page, so the retry shows that a page
        // whose first load failed can still build its rows.
        step.retry = [&] { pay->getPuyTypeData(); };
        step.succeeded = [&] { return pay && channel(pay, 7) != nullptr; };
    } else if (request == u"get_reward_task_list_for_seller") {
        // The result page asks the mall about a task the client said paid; until an answer
        // says so it only says "正在处理中，请稍等".
        step.service = QStringLiteral("RewardTaskService");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        // The newest paid task of publisher 1002 is taken from the store. COALESCE sorts rows
        // without a creation time last, and the id decides between equal times.
        const QVariant paidTask = f.sandbox.server().store().value(
            QStringLiteral("SELECT id FROM reward_tasks WHERE publisher_id = 1002 AND pay_status = 1 "
                           "ORDER BY COALESCE(create_time, '') DESC, id DESC LIMIT 1"));
        QVERIFY(paidTask.isValid());
        auto draft = std::make_shared<MoneyRewardAddModel>();
        // The result page gets no task id when it opens. It can learn which task to ask about only
        // from the shared draft, so the draft is set first.
        draft->t_id = paidTask.toString();
        Singleton::shareInstance()->MoneyRewardAddModel = draft;
        QPointer<MoneyRewardPayResultView> result;
        // The page is opened as if the client had reported 9000, so without an answer from the
        // mall it can only say that the payment is in progress.
        step.act = [&] { result = ShareView::open<MoneyRewardPayResultView>(Kit::Screen::bounds(), Money::fromFen(5997), 9000, 2, QVariant(910001)); };
        // The client's word is not enough to pass: shownPaid() needs the mall's confirmation, and
        // the text must have changed along with it.
        step.succeeded = [&] {
            return result && result->shownPaid() && result->stateLabel->text() != QStringLiteral("正在处理中，请稍等");
        };
        // The run happens inside this branch because the lambdas refer to result, which ends with
        // the block. The common run at the end would call them with a dangling reference.
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
        QVERIFY(result && !result->payButton);
        return;
    } else {
        step.service = QStringLiteral("RewardTaskService");
        step.noReplyNotice = QStringLiteral("网络异常");
        // The task is saved and the page loaded before the matrix starts, so the fault meets only
        // the request for pay data.
        pay = f.payPageOfANewTask();
        QVERIFY(pay);
        // The session's client would wait for someone to answer its sheet. The test client answers
        // by itself, so a repeated tap can reach a result page unaided.
        Platform::AlipayClient::setDefaultService(std::make_unique<Platform::TestAlipayClient>());
        // Each attempt taps the same row of the same page, so a failed request must leave the row
        // free for the next tap.
        step.act = [&] { TestSupport::click(channel(pay, 7)); };
        step.succeeded = [&] { return !PaymentTest::pages<MoneyRewardPayResultView>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MoneyRewardPayView)
#include "tst_MoneyRewardPayView.moc"
