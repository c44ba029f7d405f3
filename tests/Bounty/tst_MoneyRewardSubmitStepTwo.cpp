// The reward settings as a merchant meets them: the options from the server and the choices a
// copied task starts with, the fields' filters, the deadline panel, a reply without options, the
// cancel of a rejected task, and both requests under every fault.
#include "PublishFixture.h"
#include "Clocks.h"
#include "TestMain.h"

#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/MoneyRewardSubmitStepTwo.h"
#include "Bounty/Publish/StepTwoRules.h"
#include "Kit/Clock.h"
#include "Kit/DatePicker.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"

#include <QPointer>
#include <QTimeZone>

namespace {

// Opens the second publishing page on a test server and checks both sides of it: what the rows and
// fields show, and what lands in the shared draft. A PublishFixture comes first in the tests, then
// any stored draft or changed option table, then the page, because the page reads them as it
// opens. The tests wait for answered() before they touch a row, since the rows are built from the
// server's reply. Taps go through row() and tapRow(), which find a button by its tag.
MoneyRewardSubmitStepTwo *openStepTwo()
{
    return ShareView::open<MoneyRewardSubmitStepTwo>(Kit::Screen::bounds(), 1);
}

// Asks the four sections in turn for a button with this tag. In the tests 1000 and up belong to
// the task type, 2000 to the reward type, 3000 to is_auto and 4000 to the platform. An unknown tag
// gives null, and the callers use the result unchecked, so the option rows must be built before
// the call.
Kit::Button *row(MoneyRewardSubmitStepTwo *page, int tag)
{
    for (auto *section : { page->TaskJoinCountView, page->TaskRewardTypeView, page->TaskRewardTimeView,
                           page->TaskPlatformChooseView })
        if (auto *button = qobject_cast<Kit::Button *>(section->viewWithTag(tag)))
            return button;
    return nullptr;
}

void tapRow(MoneyRewardSubmitStepTwo *page, int tag)
{
    PublishFixture::tap(page->MainScrollView, row(page, tag));
}

} // namespace

class tst_MoneyRewardSubmitStepTwo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, failed ones included. Without it the fixed date
    // of choicesOfACopiedTask would stay in force for the tests that follow.
    void cleanup() { Kit::Clock::useSystemClock(); }
    void choicesOfACopiedTask();
    void tapsWriteTheDraft();
    void fieldsFilterAndClamp();
    void deadlinePanelStartsAgainEachTime();
    void emptyOptionListsBuildHeadersOnly();
    void cancellingTheUnpaidRejectedTask();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_MoneyRewardSubmitStepTwo::choicesOfACopiedTask()
{
    PublishFixture f;
    // The clock has to be fixed before the page opens. With today at 18 December, the stored 19
    // December is one day ahead, and three days from now is the 21st.
    TestSupport::setClocks(QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone(8 * 3600)));
    auto draft = f.storeDraftOf(860004);
    // These choices are set by hand before opening, and each has its row below: task_type 1 is row
    // 1001, reward_type "1" given as text is row 2001, is_auto 0 is row 3002 and client_type 0 is
    // row 4002.
    draft->task_type = 1;
    draft->reward_type = QStringLiteral("1");
    draft->is_auto = 0;
    draft->client_type = 0;
    draft->end_time = QStringLiteral("2026-12-19");
    auto *page = openStepTwo();
    QVERIFY(PublishFixture::answered(page));
    QVERIFY(page->MainScrollView);
    // A header of 45 and two option rows of 45 make 135; a section without options is 45 high.
    QCOMPARE(page->TaskJoinCountView->frame().height(), 45.0 * 3);
    QVERIFY(row(page, 1001)->isSelected() && !row(page, 1000)->isSelected());
    QVERIFY(row(page, 2001)->isSelected());
    QCOMPARE(draft->reward_name, QStringLiteral("零花钱"));
    QCOMPARE(page->TaskCountFiled->text(), QStringLiteral("5"));
    QCOMPARE(page->RewardFiled->text(), QStringLiteral("2"));
    // A stored deadline too near is replaced by three days from now.
    QCOMPARE(page->SelectTime, QStringLiteral("2026-12-21"));
    QCOMPARE(draft->end_time, QStringLiteral("2026-12-21"));
    QVERIFY(row(page, 3002)->isSelected() && !row(page, 3001)->isSelected());
    // client_type 0 stands for Android alone, so the iOS row 4001 must start unselected. 1 is iOS
    // alone and 10 is both.
    QVERIFY(!row(page, 4001)->isSelected() && row(page, 4002)->isSelected());
    QCOMPARE(draft->client_type.toInt(), 0);
    // A rejected task offers "取消" beside "下一步".
    QVERIFY(page->cancelButton);
    QCOMPARE(page->cancelButton->currentTitle(), QStringLiteral("取消"));
}

void tst_MoneyRewardSubmitStepTwo::tapsWriteTheDraft()
{
    PublishFixture f;
    auto *page = openStepTwo();
    QVERIFY(PublishFixture::answered(page));
    // The same draft object is read after every tap, so the page has to write into it and not put
    // another one in its place.
    auto draft = PublishDraft::current();
    tapRow(page, 1001);
    QCOMPARE(draft->task_type.toInt(), 1);
    tapRow(page, 2001);
    QCOMPARE(draft->reward_type.toInt(), 1);
    QCOMPARE(draft->reward_name, QStringLiteral("零花钱"));
    tapRow(page, 3002);
    QCOMPARE(draft->is_auto.toInt(), 0);
    // A second tap on the chosen row must not switch it off: these rows act as a single choice,
    // unlike the platform rows, which toggle.
    tapRow(page, 3002);
    QCOMPARE(draft->is_auto.toInt(), 0);
    // Both platforms; Android off leaves iOS; iOS off brings iOS back.
    QCOMPARE(draft->client_type.toInt(), 10);
    tapRow(page, 4002);
    QCOMPARE(draft->client_type.toInt(), 1);
    tapRow(page, 4001);
    QVERIFY(row(page, 4001)->isSelected());
    QCOMPARE(draft->client_type.toInt(), 1);
    // This draft was not copied from a rejected task, so the page has no cancel button.
    QVERIFY(!page->cancelButton);
}

void tst_MoneyRewardSubmitStepTwo::fieldsFilterAndClamp()
{
    PublishFixture f;
    auto *page = openStepTwo();
    QVERIFY(PublishFixture::answered(page));
    // The leading zero is dropped, and the last digit, which would make 100001, is not taken.
    PublishFixture::typeInto(page->TaskCountFiled, QStringLiteral("0100001"));
    QCOMPARE(page->TaskCountFiled->text(), QStringLiteral("10000"));
    // A point cannot come first and a second one is ignored: of ".20.0.5" the digits 2 and 0, one
    // point, then 0 and 5 remain.
    PublishFixture::typeInto(page->RewardFiled, QStringLiteral(".20.0.5"));
    QCOMPARE(page->RewardFiled->text(), QStringLiteral("20.05"));
    page->RewardFiled->setText(QString());
    PublishFixture::typeInto(page->RewardFiled, QStringLiteral("2000"));
    // The field is left before it is read, as this is where the range is applied: 2000 comes back
    // as 1000, and further down 0.05 comes back as 0.1.
    page->RewardFiled->resignFirstResponder();
    QCOMPARE(page->RewardFiled->text(), QStringLiteral("1000"));
    page->RewardFiled->setText(QString());
    PublishFixture::typeInto(page->RewardFiled, QStringLiteral("0.05"));
    page->RewardFiled->resignFirstResponder();
    QCOMPARE(page->RewardFiled->text(), QStringLiteral("0.1"));
}

void tst_MoneyRewardSubmitStepTwo::deadlinePanelStartsAgainEachTime()
{
    PublishFixture f;
    auto *page = openStepTwo();
    QVERIFY(PublishFixture::answered(page));
    // "下一步" without a deadline opens the panel.
    PublishFixture::typeInto(page->TaskCountFiled, QStringLiteral("3"));
    PublishFixture::typeInto(page->RewardFiled, QStringLiteral("5"));
    // Count and reward are filled in, so the missing deadline is what holds the page back.
    TestSupport::click(page->GoOnBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择任务有效时间"));
    // The expected day comes from the same rule and clock as the page's, so this test needs no
    // fixed date.
    const QString earliest = StepTwoRules::earliestDeadline(Kit::Clock::now());
    QVERIFY(TestSupport::waitFor([&] { return page->SelectTime == earliest; }));
    QVERIFY(!page->MaskView->isHidden());
    QCOMPARE(page->DatePickView->frame().bottom(), Kit::Screen::height());
    // A later day picked on the wheel, then a second opening starts again.
    page->DataPicker->setDate(Kit::Clock::now().addDays(30));
    // The page's handler is called by hand with the wheel's date, so the test does not depend on
    // setDate() announcing the change.
    page->PickDate(page->DataPicker->date());
    QVERIFY(page->SelectTime != earliest);
    page->DataPickerHide();
    QVERIFY(TestSupport::waitFor([&] { return page->MaskView->isHidden(); }));
    PublishFixture::tap(page->MainScrollView, page->CompleteBtn);
    // SelectTime was 30 days ahead before the panel closed, so this wait ends only if the second
    // opening puts the earliest day back. The draft must follow, not just the page.
    QVERIFY(TestSupport::waitFor([&] { return page->SelectTime == earliest; }));
    QCOMPARE(PublishDraft::current()->end_time, earliest);
}

void tst_MoneyRewardSubmitStepTwo::emptyOptionListsBuildHeadersOnly()
{
    PublishFixture f;
    // The rows go before the page opens, because opening it sends the request for the options.
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM reward_task_options WHERE kind = 'REWARD_TASK_TYPE'"));
    auto *page = openStepTwo();
    QVERIFY(PublishFixture::answered(page));
    QVERIFY(page->MainScrollView);
    QCOMPARE(page->TaskJoinCountView->frame().height(), 45.0);
    PublishFixture::typeInto(page->TaskCountFiled, QStringLiteral("3"));
    PublishFixture::typeInto(page->RewardFiled, QStringLiteral("5"));
    // lastText() keeps an earlier toast, for example the one about the deadline, which would spoil
    // the check for an empty text.
    Kit::Toast::clearLastText();
    TestSupport::click(page->GoOnBtn);
    // Queued work runs first, so that a late toast or page would still be caught by the two checks
    // below.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(Kit::Toast::lastText().isEmpty());
    QVERIFY(!f.topOf<MoneyRewardSubmitStepThree>());
}

void tst_MoneyRewardSubmitStepTwo::cancellingTheUnpaidRejectedTask()
{
    PublishFixture f;
    f.storeDraftOf(860004);
    // The page is destroyed once the cancel succeeds; QPointer then turns null, which the test
    // checks after the flush.
    QPointer<MoneyRewardSubmitStepTwo> page(openStepTwo());
    QVERIFY(PublishFixture::answered(page.data()));
    TestSupport::click(page->cancelButton);
    QCOMPARE(TestSupport::alertWithTag(MoneyRewardSubmitStepTwo::cancelAlertTag)->message(), QStringLiteral("确定取消当前任务？"));
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepTwo::cancelAlertTag, 1));
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; }));
    PublishFixture::flush();
    QVERIFY(!page);
    QCOMPARE(PublishDraft::current()->task_state.toInt(), 6);
    QCOMPARE(f.stateOf(860004), 6);
    // The task was not paid, so its cancel reaches state 6 in the draft and on the server without
    // a refund row. The question also lacks the sentence about the refund.
    QCOMPARE(f.refundRows(860004), 0);
}

void tst_MoneyRewardSubmitStepTwo::requestsSurviveFaults_data()
{
    // Crosses the two requests with the faults and fills the columns "request" and "fault" that
    // the test fetches.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_type_list"), QStringLiteral("cancel_reward_task") });
}

void tst_MoneyRewardSubmitStepTwo::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    PublishFixture f;
    f.storeDraftOf(860003);
    QPointer<MoneyRewardSubmitStepTwo> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_type_list") {
        step.act = [&] { page = openStepTwo(); };
        // Opening the page sends this request, so a retry asks again on the page already open
        // instead of opening a second one. A set MainScrollView shows that the options arrived.
        step.retry = [&] { page->GetDataFromNet(); };
        step.succeeded = [&] { return page && page->MainScrollView != nullptr; };
    } else {
        page = openStepTwo();
        // The options are loaded before the fault run starts, so that the cancel button exists and
        // the fault meets the cancel request alone.
        QVERIFY(PublishFixture::answered(page.data()));
        step.act = [&] {
            TestSupport::click(page->cancelButton);
            PublishFixture::answerAlert(MoneyRewardSubmitStepTwo::cancelAlertTag, 1);
        };
        step.succeeded = [&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MoneyRewardSubmitStepTwo)
#include "tst_MoneyRewardSubmitStepTwo.moc"
