#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class ShareTaskModel;
class ShopAndGoodsShareView;
namespace Kit {
class Button;
} // namespace Kit

// One share task's web page with "立刻分享": the button raises the share-task panel (WeChat
// timeline and Qzone), which reports the share under the task's id once the share client says
// it succeeded. Load errors leave the page as the web view left it.
class ShareTaskWebView : public ::ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    ShareTaskWebView(const QRectF &frame, const QString &url, const QString &title,
                     std::shared_ptr<ShareTaskModel> model);

    void ShareShow();
    void ShareHide();
    void RefreshView();

    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    QString url;
    QString titile;
    std::shared_ptr<ShareTaskModel> info;
    Kit::WebView *webView = nullptr;
    Kit::Button *Btn = nullptr;
    Kit::Button *RefreshBtn = nullptr;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;

private:
    void build();
};
