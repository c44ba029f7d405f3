#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <memory>

namespace Kit {
class Button;
}

// The goods page of bonded cross-border goods: the mall's web goods page under the top bar and,
// along the bottom, customer service and "立即购买", which opens the cross-border buy sheet.
class SeaGoodShowView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    SeaGoodShowView(const QRectF &frame, const QString &url, std::shared_ptr<PMInfo> info);

    void GoKeFu();
    void BtnClicked(Kit::Button *button);

    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    // The goods' id toward the server: its shelf id when it is on the user's shelf.
    static qint64 goodIdOf(const PMInfo &info);

    std::shared_ptr<PMInfo> pmInfo;
    QString Url;
    qint64 GoodID = 0;
    Kit::WebView *mWebView = nullptr;
    Kit::Button *keFuButton = nullptr;
    Kit::Button *buyButton = nullptr;
};
