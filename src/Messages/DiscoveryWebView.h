#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class DiscoveryItem;
class ShopAndGoodsShareView;
namespace Kit {
class Button;
}

// A titled web page for the links of message cards and discovery items. Pay links of a
// one-yuan draw ("payId=" without "success") open the native pay page, whose result then shows
// the pay-result page in this same web view. Made from a discovery item, the page also offers
// "分享" with the item's share data.
class DiscoveryWebView : public ::ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    DiscoveryWebView(const QRectF &frame, const QString &url, const QString &activityName);
    DiscoveryWebView(const QRectF &frame, const QString &url, const QString &activityName,
                     std::shared_ptr<DiscoveryItem> item);

    // Loads `url` (again).
    void loadAndRefreshData();
    void ShareShow();
    void ShareHide();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;

    QString url;
    Kit::WebView *webView = nullptr;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;
    Kit::Button *shareButton = nullptr;

private:
    void build(const QString &title);
    // The pay page for a pay id; its result loads the pay-result page here.
    void openPay(qint64 payId);
    std::shared_ptr<DiscoveryItem> m_item;
};
