/*
 * Opens the page behind a tapped wealth task. GoTask takes a route from DiscoveryRules and then
 * either acts at once or sends a request through X_Net and opens the page in its completion;
 * openPlan goes by the task's own Id instead of its type. Both use taskDetail for request 110, and
 * toastMessage when a reply does not lead to a page. No state is kept between calls: a task needed
 * later travels as a shared pointer inside the completion.
 */
#include "Home/DiscoveryTaskShortcuts.h"

#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Community/ShareMethod.h"
#include "Common/ShareView.h"
#include "Common/Singleton.h"
#include "Common/SuperVC.h"
#include "Home/DiscoveryRules.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/PartnerInvitationPlanView.h"
#include "Promotion/QDDView.h"

#include <functional>

namespace DiscoveryTaskShortcuts {

namespace {

// A reply without a "Message" stays silent, and so does the empty map that taskDetail makes of a
// reply that is no map.
void toastMessage(const QVariantMap &reply)
{
    const QString message = ReplyValue::text(reply.value(QStringLiteral("Message")));
    if (!message.isEmpty())
        Kit::Toast::show(message);
}

// Request 110 for a task id; `done` gets the reply and its first detail (none without one).
void taskDetail(int taskId, QObject *context,
                std::function<void(const QVariantMap &, const std::shared_ptr<WealthTaskDetail> &)> done)
{
    auto *net = new X_Net(context);
    // The two flags are ignored, so `done` runs for a failed request as well, with whatever map
    // the reply gives; callers must judge the map or the detail themselves.
    net->completion = [done](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        const auto details = WealthTaskDetail::listFromData(map.value(QStringLiteral("Data")));
        // The list may be null as well as empty, so both are tested before first() is called.
        done(map, details && !details->isEmpty() ? details->first() : nullptr);
    };
    net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("wealthTask_id"), taskId } });
}

} // namespace

void GoTask(const std::shared_ptr<WealthTask> &task, QObject *context)
{
    if (!task)
        return;
    switch (DiscoveryRules::taskRoute(*task)) {
    case DiscoveryRules::TaskRoute::PartnerShare: {
        auto *net = new X_Net(context);
        net->completion = [](const QVariant &reply, bool succ, bool) {
            // A failed request ends without a toast; a reply with another code than "0000" shows
            // the code itself, not the "Message".
            if (!succ)
                return;
            const QString code = ReplyValue::text(reply.toMap().value(QStringLiteral("Code")));
            if (code != u"0000") {
                if (!code.isEmpty())
                    Kit::Toast::show(code);
                return;
            }
            // The flag is set only on a page that open() really returned.
            if (auto *page = ShareView::open<QDDView>(Kit::Screen::bounds(), qint64(1)))
                page->setIsfromDaChuangGuan(false);
        };
        net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
        return;
    }
    case DiscoveryRules::TaskRoute::NoviceTask:
        // The detail is asked for by type_id here, while openPlan sends Id. Capturing the shared
        // pointer keeps the task alive until the reply.
        taskDetail(task->type_id, context, [task](const QVariantMap &reply, const std::shared_ptr<WealthTaskDetail> &first) {
            if (first && first->is_activity)
                ShareView::open<NoviceTaskView>(Kit::Screen::bounds(), task);
            else
                toastMessage(reply);
        });
        return;
    case DiscoveryRules::TaskRoute::Plan:
        // No request is needed: the task's own state decides between the plan and the notice.
        if (task->state == 1)
            ShareView::open<PartnerInvitationPlanView>(Kit::Screen::bounds(), task);
        else
            Kit::Toast::show(DiscoveryRules::closedTaskNotice(*task));
        return;
    case DiscoveryRules::TaskRoute::Shake:
        taskDetail(task->type_id, context, [](const QVariantMap &reply, const std::shared_ptr<WealthTaskDetail> &first) {
            // The shake page is built from the detail's link and picture, so it cannot open
            // without a first detail.
            if (first && first->is_activity)
                SuperVC::open<ShakeActivity>(first->linkurl, 5555, first->imgurl);
            else
                toastMessage(reply);
        });
        return;
    case DiscoveryRules::TaskRoute::Challenge:
        // Both arguments are ignored: the list opens on any completion, even one without a detail.
        taskDetail(task->type_id, context, [](const QVariantMap &, const std::shared_ptr<WealthTaskDetail> &) {
            ShareView::open<BigPassList>(Kit::Screen::bounds(), qint64(1));
        });
        return;
    case DiscoveryRules::TaskRoute::Nothing:
        return;
    }
}

void openPlan(const std::shared_ptr<WealthTask> &task, QObject *context)
{
    if (!task)
        return;
    taskDetail(task->Id, context, [task](const QVariantMap &reply, const std::shared_ptr<WealthTaskDetail> &) {
        const QVariant data = reply.value(QStringLiteral("Data"));
        // Unlike the Plan route, this does not look at task->state; the code and a filled "Data"
        // decide.
        if (ReplyValue::text(reply.value(QStringLiteral("Code"))) == u"0000" && !ShareMethod::isEmpty(data))
            ShareView::open<PartnerInvitationPlanView>(Kit::Screen::bounds(), task);
        else
            toastMessage(reply);
    });
}

} // namespace DiscoveryTaskShortcuts
