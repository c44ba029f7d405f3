#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"
#include "Shop/Shelf/Models/ShopInfo.h"

#include <QPointer>

class ShopAndGoodsShareView;
namespace Kit {
class Button;
class View;
} // namespace Kit

// 商品管理 as a web page: one goods of the seller's shop as the mall shows it, with "编辑"
// (re-price) and "分享" below and customer service in the top bar. Closing it posts
// "GoodsReloadTable".
class ShopGoodsView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    ShopGoodsView(const QRectF &frame, const QString &url, const std::shared_ptr<ShopInfo> &info, bool isOnSell);

    void EditClick(Kit::Button *button);
    void ShowShareView();
    void HideShareView();
    void GoKeFu();
    // Slides out to the right; "GoodsReloadTable" is posted as the slide starts.
    void back() override;

    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    QString Url;
    std::shared_ptr<ShopInfo> pmInfo;
    bool IsOnSell = false;
    Kit::WebView *mWebView = nullptr;
    Kit::View *editView = nullptr;
    Kit::Button *kefuButton = nullptr;
    QPointer<ShopAndGoodsShareView> shareview;
    QPointer<Kit::View> SubmitView;
};
