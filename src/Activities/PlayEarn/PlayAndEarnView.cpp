#include "Activities/PlayEarn/PlayAndEarnView.h"

#include "Common/PlaceholderBody.h"
#include "Kit/Label.h"

PlayAndEarnView::PlayAndEarnView(const QRectF &frame)
    : ShareView(frame)
{
    setIsSP(true);
    setTitleName(QStringLiteral("玩赚"));
    m_data = PlaceholderBody::fill(this, QStringLiteral("PlayAndEarnView"), QString());
    refreshPlaceholder();
}

void PlayAndEarnView::setIsNOviceTaskView(int task)
{
    isNOviceTaskView = task;
    refreshPlaceholder();
}

void PlayAndEarnView::refreshPlaceholder()
{
    m_data->setText(QStringLiteral("isNOviceTaskView: %1").arg(isNOviceTaskView));
}
