#include "Wallet/MyWalletView.h"

#include "Common/PlaceholderBody.h"

MyWalletView::MyWalletView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的钱包"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyWalletView"), QStringLiteral("showType: %1").arg(showType));
}
