/*
 * A titled page with a back button that starts loading the FAQ address as soon as it is
 * constructed.
 */
#include "Bounty/Publish/MoneyRewardFAndQ.h"

#include "Common/WebHosts.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

#include <QUrl>

MoneyRewardFAndQ::MoneyRewardFAndQ(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("赏金任务FAQ"));
    setIsBackBtn(true);
    setBackgroundColor(QColor(240, 240, 240));
    // Sized from the screen, not from the frame passed in; the top 60 points stay free above it.
    webView = new Kit::WebView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60), this);
    webView->setBackgroundColor(Qt::transparent);
    webView->loadRequest(QUrl(address()));
}

// Static, so the address can be had without building a page.
QString MoneyRewardFAndQ::address()
{
    return WebHosts::webHost() + QStringLiteral("/agreement/shangjinFAQ.html");
}
