/*
 * Shows one web page under the title bar, filling the screen below the top 60 points, and starts
 * loading it during construction.
 */
#include "Account/UseHelpWebView.h"

#include "Kit/Screen.h"
#include "Kit/WebView.h"

#include <QUrl>

UseHelpWebView::UseHelpWebView(const QRectF &frame, const QString &address, const QString &title)
    : ShareView(frame, 1)
    , url(address)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(title);
    webView = new Kit::WebView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60));
    webView->setBackgroundColor(Qt::white);
    addSubview(webView);
    webView->loadRequest(QUrl(url));
}
