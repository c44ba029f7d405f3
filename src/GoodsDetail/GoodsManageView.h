#pragma once

#include "Common/ShareView.h"
#include "GoodsDetail/GoodsShareFlow.h"
#include "GoodsDetail/BuyView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class PMInfo;
class ShopAndGoodsShareView;

namespace Kit {
class Button;
class Label;
} // namespace Kit

// One goods shown as the mall's goods web page, with native controls around it: "分享" in the
// top bar (share price, share panel) and a bottom bar with customer service, the cart and its
// badge, add to cart and buy now (both through the buy panel).
class GoodsManageView : public ShareView, public Kit::WebViewDelegate, public BuyViewDelegate
{
    Q_OBJECT

public:
    GoodsManageView(const QRectF &frame, const QString &url, std::shared_ptr<PMInfo> info);

    void searchGouWuChe() override;
    void GetGoodsLowerPrize();
    // The share steps of this page, for the share flow both goods pages run.
    GoodsShareFlow::Page sharePage();
    void ShareShow();
    void HideShare();
    void GoKeFu();
    void BtnClicked(Kit::Button *button);
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    // The share link: the address up to its first "=" (all of it without one), "=", the goods
    // id, "&sellerId=" and the seller id.
    static QString shareLink(const QString &address, qint64 goodId, const QString &sellerId);

    QString Url;
    std::shared_ptr<PMInfo> pmInfo;
    QPointer<Kit::WebView> mWebView;
    QPointer<Kit::Button> gwctn;
    QPointer<Kit::Label> gouWuNumText;
    QPointer<ShopAndGoodsShareView> ShareView;
    QPointer<Kit::View> submitView;
    QPointer<Kit::Button> shareButton;
    QPointer<Kit::Button> kefuButton;
    qint64 GoodID = 0;
    QString Prize;

private:
    bool isGuest() const;
    void showLogin(std::function<void()> again);
};
