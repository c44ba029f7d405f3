#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <QStringList>
#include <memory>

namespace Kit {
class Button;
} // namespace Kit

class ShareInfo;
class ShopAndGoodsShareView;

// The annual-meeting activity page: the server's web page with a back list of the pages seen
// in it and an optional share panel. Links with "hb=" open the red-packet rain, links with
// "yj=" the shake lottery. Opening it names the day file; closing it uploads the file.
class SpringPartyWebView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    SpringPartyWebView(const QRectF &frame, qint64 showType, const QString &webUrl,
                       std::shared_ptr<ShareInfo> shareModel);

    // The back button: through the back list, then closes the page.
    void ViewBack();
    void ShareShow();
    void ShareHide();
    static QString GetNowData();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;

    QString webUrl;
    std::shared_ptr<ShareInfo> shareModel;
    Kit::WebView *webView = nullptr;
    QStringList UrlDataSource;
    ::ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;
    Kit::Button *backButton = nullptr;
    Kit::Button *shareButton = nullptr;

private:
    void build();
};
