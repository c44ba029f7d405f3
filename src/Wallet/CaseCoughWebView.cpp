/*
 * Shows the rules page for the pocket-money grab in a web view that fills the screen below the
 * title bar, and starts loading it in the constructor, so a caller only has to create the page.
 */
#include "Wallet/CaseCoughWebView.h"

#include "Common/WebHosts.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

#include <QUrl>

CaseCoughWebView::CaseCoughWebView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("活动细则"));
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), this);
    webView->loadRequest(QUrl(rulesAddress()));
}

QString CaseCoughWebView::rulesAddress()
{
    return WebHosts::webHost() + QStringLiteral("/agreement/shifanqian.html");
}
