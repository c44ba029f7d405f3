#include "Wallet/MyEarnMoneyVIew.h"

#include "Common/PlaceholderBody.h"

MyEarnMoneyVIew::MyEarnMoneyVIew(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的提成"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyEarnMoneyVIew"), QStringLiteral("showType: %1").arg(showType));
}
