#include "Promotion/NoviceTaskView.h"

#include "Common/PlaceholderBody.h"
#include "Promotion/Models/WealthTask.h"

NoviceTaskView::NoviceTaskView(const QRectF &frame, std::shared_ptr<WealthTask> wealthTask)
    : ShareView(frame, 1)
    , task(std::move(wealthTask))
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("新手任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(
        this, QStringLiteral("NoviceTaskView"),
        task ? QStringLiteral("Id: %1, type_id: %2").arg(task->Id).arg(task->type_id) : QString());
}
