#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class ScrollGoodsModel;

namespace Kit {
class Button;
} // namespace Kit

// The points goods page: the goods' web page from the mall under the top bar and a bottom bar
// with the customer-service button and "立即购买", which opens a new buy panel for the goods
// each time. A page that fails to load stays blank.
class ScoreGoodsInfo : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    ScoreGoodsInfo(const QRectF &frame, const QString &url, std::shared_ptr<ScrollGoodsModel> info);

    void GoKeFu();
    void BuyNow();
    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;

    QString url;
    std::shared_ptr<ScrollGoodsModel> model;
    std::shared_ptr<ScrollGoodsModel> info; // the same summary, under the name openers use
    QPointer<Kit::WebView> webview;
    QPointer<Kit::Button> keFuButton;
    QPointer<Kit::Button> buyButton;
};
