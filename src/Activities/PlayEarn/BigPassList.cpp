#include "Activities/PlayEarn/BigPassList.h"

#include "Common/PlaceholderBody.h"

BigPassList::BigPassList(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("大闯关"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("BigPassList"),
                          QStringLiteral("showType: %1").arg(showType));
}
