#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

class MyMessageListModel;

// The web page of one message category. A link that names a message ("gid=" with "type=") is
// not followed: the server says what the message points to (a web page, a goods, an order or
// the wallet) and that opens over this page.
class MyMessageListView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    // The category number is not used.
    MyMessageListView(const QRectF &frame, const QString &url, const QString &title, int type);

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;

    // Request 117 "GetMsgInfo" for the message's target.
    void GOView(const QString &gid, const QString &type);
    void Jump(const MyMessageListModel &target);
    // Request 0 for the order, then its detail page.
    void ShowOrderDetailWithOrderNo(const QString &orderNo);
    // The goods page (mall goods behind the merchant gate) or the points-goods page.
    void CollectViewClickWithGoodsID(qint64 goodsId, bool isDetail);

    Kit::WebView *webView = nullptr;
    QString LinkUrl;
    QString Titile;
};
