#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

// 店铺预览: the seller's own shop page as buyers see it, loaded from the shop link the dashboard
// made (element 2 of the opening data). Links inside are followed in place; every load that
// fails says "数据获取失败!" and the page stays open.
class ShopPreviewView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    ShopPreviewView(const QRectF &frame, const QVariantList &data);

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url,
                                    Kit::NavigationType type) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    Kit::WebView *mWebView = nullptr;
};
