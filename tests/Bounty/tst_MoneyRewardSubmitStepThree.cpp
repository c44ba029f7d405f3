// The publishing summary as a merchant meets it: the task's sections and total, the strip and
// bar by state, submitting a new task into payment (a double tap makes one task and one pay
// order), submitting a paid rejected task again without payment, publishing after review,
// cancelling, and a load from the publisher's list.
#include "SummarySteps.h"
#include "TestMain.h"

#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"

#include <QPointer>

using namespace SummarySteps;

// Each test builds its own PublishFixture, fills the shared PublishDraft, and only then opens the
// page, because the page takes its content and state from that draft. Outcomes are read from three
// places: the page's public members, the draft the page writes back to, and the sandbox's task,
// pay order, image and refund rows. Requests finish asynchronously, so a test waits for a visible
// effect first and checks counts and stored states afterwards.
class tst_MoneyRewardSubmitStepThree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryOfANewTask();
    void badRecordStillBuilds();
    void stripAndBarByState_data();
    void stripAndBarByState();
    void newTaskGoesToPaymentOnceForADoubleTap();
    void aRefusedPayOrderKeepsTheNewTask();
    void paidRejectedTaskIsSentAgainWithoutPayment();
    void publishingAfterReview();
    void cancellingAPaidTaskThatPassedReview();
    void loadFromTheListKeepsWhatFailed();
};

void tst_MoneyRewardSubmitStepThree::summaryOfANewTask()
{
    PublishFixture f;
    summaryDraft(5);
    auto *page = summaryPage();
    // The page lays itself out once; a second build would repeat the work and could leave
    // duplicate sections.
    QCOMPARE(page->builds, 1);
    QCOMPARE(summaryText(page, "titleLabel"), QStringLiteral("看广告 领红包"));
    QCOMPARE(summaryText(page, "remainLabel"), QStringLiteral("剩余次数：3"));
    QCOMPARE(summaryText(page, "rewardLabel"), QStringLiteral("赏金：0.10元/次"));
    // The total is the count times the price: 3 × 0.10 = 0.30. It has to agree in the summary, in
    // the total line under it and in the bar.
    QVERIFY(summaryText(page, "summaryLabel").contains(QStringLiteral("(审核完成手动发布)\n\n平台：iOS和Android\n\n赏金：0.30元(红包)")));
    QVERIFY(summaryText(page, "summaryTotalLabel").contains(QStringLiteral("0.30元")));
    QVERIFY(summaryText(page, "barTotalLabel").contains(QStringLiteral("￥0.30")));
    // Five pictures: four in the first row, the fifth (tag 1004) below.
    auto *first = qobject_cast<Kit::Button *>(page->TaskContentView->viewWithTag(1000));
    auto *fifth = qobject_cast<Kit::Button *>(page->TaskContentView->viewWithTag(1004));
    QVERIFY(first && fifth);
    // Equal x with a y past the bottom of the first button proves that the fifth picture wraps to
    // a new row instead of running on to the right.
    QCOMPARE(fifth->frame().x(), first->frame().x());
    QVERIFY(fifth->frame().y() > first->frame().bottom());
    QCOMPARE(PublishDraft::current()->IsFromList.toInt(), 0);
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step3-new"));

    // Without pictures the image section has no height.
    summaryDraft(0);
    auto *bare = summaryPage();
    // The section stays in the layout at zero height, so what follows it must start exactly where
    // the description ends, with no gap left for pictures.
    QCOMPARE(bare->TaskContentView->frame().height(), 0.0);
    QCOMPARE(bare->AllPiceView->frame().top(), bare->TaskDescribeView->frame().bottom());
}

void tst_MoneyRewardSubmitStepThree::badRecordStillBuilds()
{
    PublishFixture f;
    auto draft = summaryDraft(2);
    // Each field is broken in its own way: an icon that is not JSON, a title whose percent escape
    // stops halfway, and a picture that is not base64. They are set before the page is opened
    // because the build reads them. Every failure must end in an empty value or a skipped picture,
    // with the build still completing.
    draft->icon = QStringLiteral("no JSON");
    draft->title = QStringLiteral("%E7%9");
    draft->IMGArr.first()->imgstr = QStringLiteral("!!! no base64 !!!");
    auto *page = summaryPage();
    QCOMPARE(page->builds, 1);
    QVERIFY(page->IconImage.isNull());
    QCOMPARE(summaryText(page, "titleLabel"), QString());
    // The picture that does not decode is left out; the other opens the browser at its place.
    QCOMPARE(page->TaskIMG.size(), 1);
    // The surviving picture keeps the name from its place in the draft, NewImgName1, but takes the
    // first button tag, 1000. Tags therefore count shown pictures, not draft records, and an index
    // taken from a tag belongs to shownRecords rather than IMGArr.
    QCOMPARE(page->shownRecords.first()->imgname, QStringLiteral("NewImgName1"));
    QVERIFY(page->TaskContentView->viewWithTag(1000));
    QVERIFY(!page->TaskContentView->viewWithTag(1001));
}

// Each row pairs a task state and payment flag with the strip image, the button title, whether the
// button works and whether a cancel button exists. State 6 appears twice because payment changes
// the strip there while the title stays the same.
void tst_MoneyRewardSubmitStepThree::stripAndBarByState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QVariant>("paid");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("under review") << QVariant(0) << QVariant(1) << "pic_querenxuqiu" << "审核中……" << false << false;
    QTest::newRow("waiting for payment") << QVariant(2) << QVariant(0) << "pic_querenxuqiu" << "托管赏金" << true << true;
    QTest::newRow("rejected") << QVariant(3) << QVariant(1) << "pic_querenxuqiu" << "再次提交审核" << true << true;
    QTest::newRow("passed review") << QVariant(4) << QVariant(1) << "pic_shenhewancheng" << "发布任务" << true << true;
    QTest::newRow("cancelled, paid") << QVariant(6) << QVariant(1) << "pic_faburenwubeibohui" << "已取消" << false << false;
    QTest::newRow("cancelled, unpaid") << QVariant(6) << QVariant(0) << "pic_querenxuqiu" << "已取消" << false << false;
}

void tst_MoneyRewardSubmitStepThree::stripAndBarByState()
{
    // Only the inputs are fetched here; QTEST looks up the expected columns by name itself.
    QFETCH(QVariant, state);
    QFETCH(QVariant, paid);
    PublishFixture f;
    auto draft = summaryDraft(1);
    draft->task_state = state;
    draft->pay_status = paid;
    auto *page = summaryPage();
    QTEST(page->stateStrip->objectName(), "strip");
    QTEST(page->actionButton->title(), "title");
    QTEST(page->actionButton->isEnabled(), "enabled");
    // Where cancelling is not offered the button is never created, so cancelButton is null and
    // other code has to check it before use.
    QTEST(page->cancelButton != nullptr, "cancel");
    // An inert button sends nothing.
    if (!page->actionButton->isEnabled()) {
        TestSupport::click(page->actionButton);
        // Queued work is run before counting, so a request that the click had merely scheduled
        // would still be noticed.
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(page->requests, 0);
    }
    // Both values go into the name, since the two rows with state 6 would otherwise overwrite each
    // other's picture.
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step3-state-%1-%2").arg(state.toInt()).arg(paid.toInt()));
}

void tst_MoneyRewardSubmitStepThree::newTaskGoesToPaymentOnceForADoubleTap()
{
    PublishFixture f;
    summaryDraft(1, QStringLiteral("3"), QStringLiteral("19.99"));
    // The sandbox already holds tasks, so the new one is measured as a difference from this count.
    const qint64 tasks = summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_tasks"));
    auto *page = summaryPage();
    TestSupport::click(page->actionButton);
    // The second tap comes before any reply to the first can be handled, which is the moment when
    // a duplicate task could be made.
    TestSupport::click(page->actionButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardPayView>() != nullptr; }));
    QVERIFY(PublishFixture::answered(page));
    // One request stores the task and one creates its pay order; the second tap adds none. The
    // count is read after the replies are in, so a late extra request would show.
    QCOMPARE(page->requests, 2);
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_tasks")), tasks + 1);
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_task_pay_orders")), qint64(1));
    const auto draft = PublishDraft::current();
    QVERIFY(!draft->t_id.isEmpty());
    // State 2 is waiting for payment: the task is stored, but review does not start until the
    // bounty is paid.
    QCOMPARE(f.stateOf(draft->t_id.toLongLong()), 2);
    // The exact total: 3 × 19.99 is 59.97 in the pay order and on the pay page.
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT amount FROM reward_task_pay_orders")), qint64(5997));
    auto *payPage = f.topOf<MoneyRewardPayView>();
    QCOMPARE(payPage->AllMoney.fen(), qint64(5997));
    // The pay page must carry the same order id that was written to the draft, or the payment
    // would go to a different order.
    QCOMPARE(payPage->orderId.toString(), draft->PayOrderID.toString());
    // The stored picture is a served file.
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_task_images WHERE task_id = %1").arg(draft->t_id)), qint64(1));
}

void tst_MoneyRewardSubmitStepThree::aRefusedPayOrderKeepsTheNewTask()
{
    PublishFixture f;
    summaryDraft(0, QStringLiteral("10"), QStringLiteral("0.50"));
    const qint64 tasks = summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_tasks"));
    Sandbox::Fault refused;
    refused.action = QStringLiteral("add_reward_task_pay_info");
    refused.mode = Sandbox::Fault::Mode::Code;
    refused.message = QStringLiteral("支付单创建失败");
    // The fault fires once, so the first pay order request is refused and the retry goes through
    // to the real handler.
    refused.times = 1;
    f.sandbox.server().addFault(refused);
    auto *page = summaryPage();
    TestSupport::click(page->actionButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("支付单创建失败"); }));
    QVERIFY(PublishFixture::answered(page));
    QVERIFY(!f.topOf<MoneyRewardPayView>());
    // The task was stored before the pay order was refused, so its id must survive in the draft.
    // Losing it would make the next tap create a second task.
    const QString taskId = PublishDraft::current()->t_id;
    QVERIFY(!taskId.isEmpty());
    // The second tap sends the task again under its id, then gets its pay order of 5.00.
    TestSupport::click(page->actionButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardPayView>() != nullptr; }));
    QCOMPARE(PublishDraft::current()->t_id, taskId);
    // Two submissions, one row: sending the id along updates the stored task. The amount is 10 ×
    // 0.50 = 5.00, or 500 fen.
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_tasks")), tasks + 1);
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT amount FROM reward_task_pay_orders")), qint64(500));
    QCOMPARE(f.topOf<MoneyRewardPayView>()->AllMoney.fen(), qint64(500));
}

void tst_MoneyRewardSubmitStepThree::paidRejectedTaskIsSentAgainWithoutPayment()
{
    PublishFixture f;
    auto draft = f.storeDraftOf(860003);
    draft->t_id = QStringLiteral("860003");
    draft->task_state = 3;
    draft->pay_status = 1;
    // The end date is counted from today, so the test does not start failing once a fixed date has
    // passed.
    draft->end_time = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
    draft->IMGArr.clear();
    int refreshes = 0;
    QObject guard;
    // The list behind this page learns of the change through this notification, so its arrival
    // marks the end of a successful submission.
    Kit::NotificationCenter::defaultCenter().addObserver(&guard, QStringLiteral("TaskRewardListRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    QPointer<MoneyRewardSubmitStepThree> page(summaryPage());
    QCOMPARE(page->actionButton->title(), QStringLiteral("再次提交审核"));
    TestSupport::click(page->actionButton);
    QVERIFY(TestSupport::waitFor([&] { return refreshes == 1; }));
    PublishFixture::flush();
    // The QPointer turns null when the page is destroyed, which shows it was closed and freed, not
    // just hidden.
    QVERIFY(!page);
    QVERIFY(!f.topOf<MoneyRewardPayView>());
    // The task moves from rejected (3) back to under review (0). Its bounty is already held, so no
    // pay order may appear.
    QCOMPARE(f.stateOf(860003), 0);
    QCOMPARE(summaryCount(f, QStringLiteral("SELECT COUNT(*) FROM reward_task_pay_orders")), qint64(0));
}

void tst_MoneyRewardSubmitStepThree::publishingAfterReview()
{
    PublishFixture f;
    auto draft = f.storeDraftOf(860005);
    draft->t_id = QStringLiteral("860005");
    draft->task_state = 4;
    draft->pay_status = 1;
    QPointer<MoneyRewardSubmitStepThree> page(summaryPage());
    TestSupport::click(page->actionButton);
    QVERIFY(page->RejectMaskView);
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step3-release"));
    // A tap beside the panel closes it; the button opens it again.
    page->Hide();
    QVERIFY(!page->RejectMaskView);
    TestSupport::click(page->actionButton);
    TestSupport::click(page->RejectMaskView->findChild<Kit::Button *>(QStringLiteral("releaseButton")));
    // The first press only opens the panel; the state changes from 4 to 1 after the panel's own
    // button is pressed.
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(860005) == 1; }));
    // The null check comes first because the page may already be gone while this condition is
    // being polled.
    QVERIFY(TestSupport::waitFor([&] { return !page || page->isHidden(); }));
    PublishFixture::flush();
    QVERIFY(!page);
}

void tst_MoneyRewardSubmitStepThree::cancellingAPaidTaskThatPassedReview()
{
    PublishFixture f;
    auto draft = f.storeDraftOf(860005);
    draft->t_id = QStringLiteral("860005");
    draft->task_state = 4;
    draft->pay_status = 1;
    QPointer<MoneyRewardSubmitStepThree> page(summaryPage());
    TestSupport::click(page->cancelButton);
    Kit::AlertView *alert = TestSupport::alertWithTag(MoneyRewardSubmitStepThree::cancelAlertTag);
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！"));
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepThree::cancelAlertTag, 1));
    // Cancelling replaces the page with a new one of the same type, so finding the type on top is
    // not enough: it must differ from the old page. The comparison also holds if the old page has
    // already been deleted and its pointer is null.
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() && f.topOf<MoneyRewardSubmitStepThree>() != page; }));
    PublishFixture::flush();
    QVERIFY(!page);
    auto *again = f.topOf<MoneyRewardSubmitStepThree>();
    QCOMPARE(again->actionButton->title(), QStringLiteral("已取消"));
    QVERIFY(!again->actionButton->isEnabled());
    QCOMPARE(again->stateStrip->objectName(), QStringLiteral("pic_faburenwubeibohui"));
    QCOMPARE(f.stateOf(860005), 6);
    // Exactly one refund row: a paid bounty is returned once.
    QCOMPARE(f.refundRows(860005), 1);
}

void tst_MoneyRewardSubmitStepThree::loadFromTheListKeepsWhatFailed()
{
    PublishFixture f;
    auto draft = f.storeDraftOf(860004, 1);
    const QString base = f.sandbox.server().baseUrl();
    // Three pictures from the list; the second cannot be fetched.
    const QStringList addresses { base + QStringLiteral("/pictures/goods/120001/400x400.png"),
                                  base + QStringLiteral("/images/bounty-missing.png"),
                                  base + QStringLiteral("/pictures/goods/120003/400x400.png") };
    draft->IMGArr.clear();
    for (const QString &address : addresses) {
        auto record = std::make_shared<MoneyRewardIMGModel>();
        record->imgname = PublishDraft::lastPathComponent(address);
        record->imgstr = address;
        draft->IMGArr.append(record);
    }
    auto *page = summaryPage(false);
    // The build waits for the downloads, including the one that fails; a missing picture must not
    // hold the page up forever.
    QVERIFY(TestSupport::waitFor([page] { return page->builds == 1; }));
    QVERIFY(PublishFixture::answered(page));
    // Checked again once the requests are answered: three pictures lead to one build, not one for
    // each arrival.
    QCOMPARE(page->builds, 1);
    QCOMPARE(page->TaskIMG.size(), 2);
    QCOMPARE(draft->IMGArr.at(0)->imgname, QStringLiteral("NewImgName0"));
    // The failed record keeps its name and address, so the picture is not lost from the draft. The
    // loaded ones are renamed by position, which is why the third becomes NewImgName2 although
    // only two were loaded.
    QCOMPARE(draft->IMGArr.at(1)->imgname, QStringLiteral("bounty-missing.png"));
    QCOMPARE(draft->IMGArr.at(1)->imgstr, addresses.at(1));
    QCOMPARE(draft->IMGArr.at(2)->imgname, QStringLiteral("NewImgName2"));
    // The flag is back at 0 even though one picture failed, so the draft now counts as loaded.
    QCOMPARE(draft->IsFromList.toInt(), 0);
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file, so
// its generated code has to be compiled here.
MALL_TEST_MAIN(tst_MoneyRewardSubmitStepThree)
#include "tst_MoneyRewardSubmitStepThree.moc"
