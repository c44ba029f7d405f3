#include "CrossBorder/SeaBuyChooseVC.h"

#include "Common/PlaceholderBody.h"

SeaBuyChooseVC::SeaBuyChooseVC(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("海外购"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SeaBuyChooseVC"),
                          QStringLiteral("showType: %1").arg(showType));
}
