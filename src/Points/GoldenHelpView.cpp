/*
 * Shows one web page below the top 60 points, its address joined from the shared host and a fixed
 * path, and starts loading it on construction.
 */
#include "Points/GoldenHelpView.h"

#include "Common/WebHosts.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

#include <QUrl>

GoldenHelpView::GoldenHelpView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("金票使用说明"));
    url = WebHosts::webHost() + QStringLiteral("/zt/about/jp.html");
    webView = new Kit::WebView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60), this);
    webView->setBackgroundColor(Qt::white);
    webView->loadRequest(QUrl(url));
}
