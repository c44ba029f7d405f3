#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class PlayAndEarnModel;
class ShopAndGoodsShareView;

// The one-yuan draw: the server's draw pages in a web view with a history of the links
// followed; a pay link opens the native pay page, whose result loads the server's result page
// here. Made with an item, the page also offers "分享".
class OneIndianaView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    OneIndianaView(const QRectF &frame, const QString &url, const QString &title);
    OneIndianaView(const QRectF &frame, const QString &url, const QString &title,
                   const std::shared_ptr<PlayAndEarnModel> &shareModel);

    QString Url;
    QString Title;
    std::shared_ptr<PlayAndEarnModel> info;
    bool isHaveShare = false;
    Kit::WebView *web = nullptr;
    // The addresses the web view was allowed to load, oldest first, each once.
    QStringList UrlDataSource;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;

    // The back button: steps back through the history, then closes.
    void ViewBack();
    void ShareShow();
    void ShareHide();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;

private:
    void build();
};
