#include "PhoneTopUp/PhoneFreeRecordView.h"

#include "Common/PlaceholderBody.h"

PhoneFreeRecordView::PhoneFreeRecordView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("PhoneFreeRecordView"),
                          QStringLiteral("showType: %1").arg(showType));
}
