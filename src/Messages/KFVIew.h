#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

// 客服 as a web page: the mall's contact page; a load that fails after one has started offers
// a call to the customer-service number (the setting "kfCallNumber").
class KFVIew : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    KFVIew(const QRectF &frame, qint64 showType);

    // Asks to call the customer-service number.
    void KFPhone();

    void webViewDidStartLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    QString url;
    Kit::WebView *webView = nullptr;
    int loadTimes = 0;
};
