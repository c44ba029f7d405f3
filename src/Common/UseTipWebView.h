#pragma once

#include "Common/LoadingHold.h"
#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class PlayAndEarnModel;
class ShopAndGoodsShareView;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// The generic titled web page (rules, help, activity and advertising pages), entering from the
// right. Opened with an item record it offers "分享", which raises the share panel with the
// item's share fields.
//
//     ShareView::open<UseTipWebView>(Kit::Screen::bounds(), address, QStringLiteral("帮助"));
//     ShareView::open<UseTipWebView>(Kit::Screen::bounds(), address, item->title, item);
//
// While the page loads the shared loading indicator shows; a page that cannot be loaded (or an
// address that is no valid web address) leaves the page blank.
class UseTipWebView : public ::ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    // A null title (QString()) leaves the bar without a title label.
    UseTipWebView(const QRectF &frame, const QString &url, const QString &titile);
    UseTipWebView(const QRectF &frame, const QString &url, const QString &titile,
                  std::shared_ptr<PlayAndEarnModel> info);
    ~UseTipWebView() override;

    // The back button's action.
    void ViewBack();
    void ShareShow();
    void ShareHide();

    bool isNeedChangeColor() const { return m_isNeedChangeColor; }
    void setIsNeedChangeColor(bool on) { m_isNeedChangeColor = on; }

    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    QString url;
    QString titile;
    std::shared_ptr<PlayAndEarnModel> info;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;
    bool isHaveShare = false;

    Kit::WebView *webView() const { return m_webView; }
    bool isLoadingIndicatorShown() const { return m_loading.isHeld(); }

    // The title shown for a title given by the opener ("广告4" shows the slogan).
    static QString displayTitle(const QString &titile);

private:
    void build();
    void load();

    Kit::WebView *m_webView = nullptr;
    bool m_isNeedChangeColor = false;
    LoadingHold m_loading { this };
};
