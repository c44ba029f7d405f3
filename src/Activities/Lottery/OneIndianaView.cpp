#include "Activities/Lottery/OneIndianaView.h"

#include "Common/PlaceholderBody.h"

OneIndianaView::OneIndianaView(const QRectF &frame, const QString &url, const QString &title)
    : ShareView(frame, 1)
    , Url(url)
    , Title(title)
{
    setBackgroundColor(Qt::white);
    setTitleName(title);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("OneIndianaView"),
                          QStringLiteral("%1\n%2").arg(url, title));
}
