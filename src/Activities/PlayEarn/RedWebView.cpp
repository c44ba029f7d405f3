/*
 * Builds the help page: its address is the mobile web host plus a fixed path, loaded into a web
 * view below the top 60 points.
 */
#include "Activities/PlayEarn/RedWebView.h"

#include "Common/WebHosts.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

RedWebView::RedWebView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("使用帮助"));
    setIsBackBtn(true);
    url = QStringLiteral("%1%2").arg(WebHosts::mobileWebHost(), QStringLiteral("/b_red/shuom.html"));
    webView = new Kit::WebView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60), this);
    webView->setBackgroundColor(Qt::white);
    webView->loadRequest(QUrl(url));
}
