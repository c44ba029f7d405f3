#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"
#include "Orders/Models/OrderLogisticsInfo.h"

#include <memory>

// 订单跟踪: the carrier's tracking page for an order, in a web view under the top bar. The
// opener hands over the carrier data, starts it with loadAndRefreshData and lays it over its
// own page.
class OrderTrackView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    OrderTrackView(const QRectF &frame, qint64 showType);

    void setOrderLogisticsInfo(std::shared_ptr<OrderLogisticsInfo> info);
    // Asks for the address template and loads the order's tracking address.
    void loadAndRefreshData() override;
    // The same with `company_code` and `delivery_code` in the template's second form.
    void LoadFromMyPrize();

    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    std::shared_ptr<OrderLogisticsInfo> orderLogisticsInfo;
    QString company_code;
    QString delivery_code;
    QVariant Type;
    Kit::WebView *webView = nullptr;
    // The address last handed to the web view.
    QString loadedAddress;

private:
    void requestTemplate(const QString &freightCode, const QString &deliveryCode,
                         std::function<QString(const QString &)> build);
};
