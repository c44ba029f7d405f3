#include "Bounty/Hall/MoneyRewardStateView.h"

#include "Common/PlaceholderBody.h"

MoneyRewardStateView::MoneyRewardStateView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */, const QVariant &detailNumber, std::shared_ptr<MoneyRewardModel> task, int pageType)
    : ShareView(frame, 1)
    , number(detailNumber)
    , model(std::move(task))
    , type(pageType)
{
    setTitleName(QStringLiteral("提交任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MoneyRewardStateView"), QStringLiteral("number: %1, type: %2").arg(number.toString()).arg(pageType));
}
