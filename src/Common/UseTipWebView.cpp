#include "Common/UseTipWebView.h"

#include "App/PlaceholderBody.h"

UseTipWebView::UseTipWebView(const QRectF &frame, const QString &address, const QString &title)
    : ShareView(frame, 1)
    , url(address)
{
    setBackgroundColor(Qt::white);
    setTitleName(title);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("UseTipWebView"), title + QLatin1Char('\n') + url);
}
