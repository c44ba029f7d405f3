/*
 * Loads the mall's contact page and falls back to a phone call when loading fails.
 * webViewDidStartLoad() counts the starts, and didFailLoadWithError() offers the call only once
 * that count is above zero.
 */
#include "Messages/KFVIew.h"

#include "Common/WebHosts.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Messages/CustomServiceRules.h"

#include <QUrl>

KFVIew::KFVIew(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    setIsBackBtn(true);
    setTitleName(QStringLiteral("客服"));
    url = WebHosts::webHost() + QStringLiteral("/functions/qrcode/contact.html");
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, W, H - top), this);
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    // Reset before the request, so that this request's own start is counted.
    loadTimes = 0;
    webView->loadRequest(QUrl(url));
}

void KFVIew::KFPhone()
{
    // The number is read at each call, so a setting changed while the page is open takes effect.
    CustomServiceRules::askToCall(Kit::Settings::instance().text(QStringLiteral("kfCallNumber")));
}

void KFVIew::webViewDidStartLoad(Kit::WebView *)
{
    ++loadTimes;
}

void KFVIew::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    if (loadTimes > 0)
        KFPhone();
}
