#include "PhoneTopUp/TelephoneFeeChargingView.h"

#include "Common/PlaceholderBody.h"

TelephoneFeeChargingView::TelephoneFeeChargingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("话费充值"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("TelephoneFeeChargingView"),
                          QStringLiteral("showType: %1").arg(showType));
}
