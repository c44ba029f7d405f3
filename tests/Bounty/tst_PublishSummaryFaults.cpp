// The publishing summary's four requests under every fault: the page stays usable, the
// server's message or "网络异常" shows, nothing is half-stored and no success is shown.
#include "SummarySteps.h"
#include "TestMain.h"

#include "Bounty/Publish/MoneyRewardPayView.h"

#include <QPointer>

using namespace SummarySteps;

// Puts the summary page's requests through the fault matrix, one request and one fault per row.
// The test first stores a draft in the state for which the page sends that request, then opens the
// page, then hands the matrix an action and a test for success. The draft must come before the
// page, as the same button sends different requests depending on the draft.
class tst_PublishSummaryFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_PublishSummaryFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("add_reward_task"), QStringLiteral("add_reward_task_pay_info"),
                                        QStringLiteral("release_reward_task"), QStringLiteral("cancel_reward_task") });
}

void tst_PublishSummaryFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    PublishFixture f;
    QPointer<MoneyRewardSubmitStepThree> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"add_reward_task") {
        summaryDraft(0);
        page = summaryPage();
        step.act = [&] { TestSupport::click(page->actionButton); };
        step.succeeded = [&] { return f.topOf<MoneyRewardPayView>() != nullptr; };
    } else if (request == u"add_reward_task_pay_info") {
        // A task waiting for payment.
        auto draft = f.storeDraftOf(860002);
        draft->t_id = QStringLiteral("860002");
        // With an id, state 2 and nothing paid, the action button asks for the payment details
        // instead of adding the task again.
        draft->task_state = 2;
        draft->pay_status = 0;
        page = summaryPage();
        step.act = [&] { TestSupport::click(page->actionButton); };
        step.succeeded = [&] { return f.topOf<MoneyRewardPayView>() != nullptr; };
    } else if (request == u"release_reward_task") {
        auto draft = f.storeDraftOf(860005);
        draft->t_id = QStringLiteral("860005");
        draft->task_state = 4;
        page = summaryPage();
        // This first tap only opens the panel with the release button and belongs to the
        // preparation; the tap under the fault is the one on that button.
        TestSupport::click(page->actionButton);
        step.act = [&] { TestSupport::click(page->RejectMaskView->findChild<Kit::Button *>(QStringLiteral("releaseButton"))); };
        // The page may be destroyed or just hidden after a release; the QPointer covers the first
        // case.
        step.succeeded = [&] { return !page || page->isHidden(); };
    } else {
        auto draft = f.storeDraftOf(860005);
        draft->t_id = QStringLiteral("860005");
        draft->task_state = 4;
        draft->pay_status = 1;
        page = summaryPage();
        step.act = [&] {
            TestSupport::click(page->cancelButton);
            PublishFixture::answerAlert(MoneyRewardSubmitStepThree::cancelAlertTag, 1);
        };
        // The page being left is itself a MoneyRewardSubmitStepThree, so finding one on top proves
        // nothing until it is a different object.
        step.succeeded = [&] { return f.topOf<MoneyRewardSubmitStepThree>() && f.topOf<MoneyRewardSubmitStepThree>() != page; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_PublishSummaryFaults)
#include "tst_PublishSummaryFaults.moc"
