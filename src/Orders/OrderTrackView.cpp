/*
 * Shows a carrier's tracking page by asking the server for an address template, filling it and
 * loading the result in a web view. Both entry points copy their carrier data and pass
 * requestTemplate a function that builds the address once the template arrives, so the data must
 * be set before either is called. An empty or unacceptable reply ends quietly, while a failed page
 * load shows a toast.
 */
#include "Orders/OrderTrackView.h"

#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Orders/OrderTrackAddress.h"

OrderTrackView::OrderTrackView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("订单跟踪"));
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    // The web view takes the height left under the top bar: a frame 667 high with a bar ending at
    // 64 leaves 603.
    webView = new Kit::WebView(QRectF(0, top, frame.width(), frame.height() - top), this);
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    webView->show();
}

void OrderTrackView::setOrderLogisticsInfo(std::shared_ptr<OrderLogisticsInfo> info)
{
    orderLogisticsInfo = std::move(info);
}

void OrderTrackView::loadAndRefreshData()
{
    // Works on a copy, so a later change of the shared data cannot mix two orders in one address;
    // without data a default OrderLogisticsInfo is used.
    const OrderLogisticsInfo info = orderLogisticsInfo ? *orderLogisticsInfo : OrderLogisticsInfo();
    requestTemplate(info.freight_code, info.delivery_code, [info](const QString &text) {
        return OrderTrackAddress::fromOrder(text, info.freight_code, info.freight_name,
                                            info.delivery_code);
    });
}

void OrderTrackView::LoadFromMyPrize()
{
    const QString code = company_code;
    const QString number = delivery_code;
    requestTemplate(code, number, [code, number](const QString &text) {
        return OrderTrackAddress::fromPrize(text, code, number);
    });
}

void OrderTrackView::requestTemplate(const QString &freightCode, const QString &deliveryCode,
                                     std::function<QString(const QString &)> build)
{
    auto *net = new X_Net(this);
    net->completion = [this, build = std::move(build)](const QVariant &data, bool, bool) {
        const QString text = data.toString();
        if (text.isEmpty())
            return;
        // Only a web address is loaded; any other configuration text leaves the page blank.
        const QString address = build(text);
        const QUrl url(address, QUrl::StrictMode);
        if (!Kit::WebAddress::isWebAddress(url))
            return;
        // Set only after the check has passed, so a rejected reply keeps the former address.
        loadedAddress = address;
        webView->loadRequest(url);
    };
    net->RequestData(48,
                     { { QStringLiteral("key"), QStringLiteral("expressUrl") },
                       { QStringLiteral("freight_code"), freightCode },
                       { QStringLiteral("delivery_code"), deliveryCode },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void OrderTrackView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    Kit::Toast::show(QStringLiteral("数据获取失败!"));
}
