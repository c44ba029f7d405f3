#include "Bounty/Hall/MoneyRewardServiceProtocolView.h"

#include "Common/PlaceholderBody.h"

MoneyRewardServiceProtocolView::MoneyRewardServiceProtocolView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */)
    : ShareView(frame, 1)
{
    setTitleName(QStringLiteral("服务使用协议"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MoneyRewardServiceProtocolView"), QString());
}
