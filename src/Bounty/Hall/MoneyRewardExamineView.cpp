#include "Bounty/Hall/MoneyRewardExamineView.h"

#include "Common/PlaceholderBody.h"

MoneyRewardExamineView::MoneyRewardExamineView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */, const QVariant &detailNumber, std::shared_ptr<MoneyRewardModel> task)
    : ShareView(frame, 1)
    , number(detailNumber)
    , model(std::move(task))
{
    setTitleName(QStringLiteral("赏金任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MoneyRewardExamineView"), QStringLiteral("number: %1").arg(number.toString()));
}
