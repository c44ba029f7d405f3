#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class PlayAndEarnModel;
class ShopAndGoodsShareView;
namespace Kit {
class Button;
}

// A topic or activity web page: goods links inside it open the goods page, pay links of a
// one-yuan draw the pay page (whose result reloads the page with the pay-result address), and
// an item with a share link offers "分享".
class TopicWebView : public ::ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    // initWithFrame:AndModel:AndStrUrl: the item and the goods-page address template.
    TopicWebView(const QRectF &frame, std::shared_ptr<PlayAndEarnModel> model, const QString &strUrl);
    // initWithFrame:strUrl:webUrl:titleString: no item, so no share button.
    TopicWebView(const QRectF &frame, const QString &strUrl, const QString &webUrl,
                 const QString &titleString);

    bool isNeedChangeColor() const { return m_isNeedChangeColor; }
    void setIsNeedChangeColor(bool on) { m_isNeedChangeColor = on; }

    void ShareShow();
    void ShareHide();
    void ViewBack();
    // A goods link's goods: request 26, then the goods or points-goods page.
    void getData(qint64 goodsId);

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url,
                                    Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;

    Kit::WebView *webView = nullptr;
    QString strUrl;
    QString webUrl;
    QString titleString;
    std::shared_ptr<PlayAndEarnModel> playModel;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskView;
    Kit::Button *shareButton = nullptr;

private:
    void build();
    bool m_isNeedChangeColor = false;
};
