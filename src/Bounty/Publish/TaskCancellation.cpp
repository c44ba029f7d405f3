/*
 * Puts the cancel question to the user and sends the cancellation, working on the shared
 * PublishDraft rather than on a task passed in. The two halves are not joined here: the delegate
 * receives the answer and has to call send itself.
 */
#include "Bounty/Publish/TaskCancellation.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"

namespace TaskCancellation {

void ask(Kit::AlertViewDelegate *delegate, int tag)
{
    auto *alert = new Kit::AlertView(QString(), PublishDraft::cancelQuestion(PublishDraft::ensure()->pay_status), delegate,
                                     QStringLiteral("我再想想"), { QStringLiteral("确定") });
    alert->setTag(tag);
    alert->show();
}

void send(QObject *page, std::function<void()> replied)
{
    auto *net = new CodeAwareNet(page);
    net->completion = [net, replied](const QVariant &, bool, bool networkError) {
        // Runs before the verdict is read, on failure as well, because the success path below
        // closes the publishing pages and the callback may belong to one of them.
        replied();
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        // The draft stays, cancelled, and the summary shows it.
        PublishDraft::closeAllPublishingPages();
        // Set before the summary opens, so that the summary finds the cancelled state in the
        // draft.
        PublishDraft::ensure()->task_state = 6;
        ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), true);
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
    };
    net->RequestData(173, { { QStringLiteral("RewardTaskAction"), QStringLiteral("cancel_reward_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("t_id"), PublishDraft::ensure()->t_id } });
}

} // namespace TaskCancellation
