#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"

#include "Common/PlaceholderBody.h"

MoneyRewardSubmitStepThree::MoneyRewardSubmitStepThree(const QRectF &frame, bool fromStepTwo)
    : ShareView(frame, 1)
    , isFromStepTwo(fromStepTwo)
{
    setTitleName(QStringLiteral("发布任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MoneyRewardSubmitStepThree"),
                          fromStepTwo ? QStringLiteral("1") : QStringLiteral("0"));
}
