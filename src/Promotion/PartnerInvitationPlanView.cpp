#include "Promotion/PartnerInvitationPlanView.h"

#include "Common/PlaceholderBody.h"
#include "Promotion/Models/WealthTask.h"

PartnerInvitationPlanView::PartnerInvitationPlanView(const QRectF &frame, std::shared_ptr<WealthTask> wealthTask)
    : ShareView(frame, 1)
    , task(std::move(wealthTask))
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("PartnerInvitationPlanView"),
                          task ? QStringLiteral("task: %1 type_id: %2").arg(task->Id).arg(task->type_id)
                               : QStringLiteral("task: none"));
}
