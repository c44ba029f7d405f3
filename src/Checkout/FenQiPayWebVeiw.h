#pragma once

#include "Common/LoadingHold.h"
#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <QPointer>

class PayDetailView;

// The mall's installment payment page for an order placed with an installment plan, under the
// services base address. A navigation that carries "respCode" lays the pay result page over it
// (paid for "0000"), and so does its back button (left by the shopper); the page itself stays
// until the result page's "返回" removes the buying path. "RefreshFenQiWebView" reloads it.
class FenQiPayWebVeiw : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    FenQiPayWebVeiw(const QRectF &frame, const QString &payOrderId, const QString &orderNo);
    ~FenQiPayWebVeiw() override;

    // The back button: the result page as left by the shopper; this page stays beneath.
    void back() override;

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    // The installment payment page of the pay order.
    QString payPageUrl() const;
    bool isLoadingIndicatorShown() const { return m_loading.isHeld(); }
    // The result page this page laid, while it is open.
    PayDetailView *resultPage() const;

    QString payOrderId;
    // The order number handed to the result page.
    QString orderNo;
    Kit::WebView *WebView = nullptr;

private:
    void openPayDetail(int payState);
    void reloadPayPage();

    QPointer<PayDetailView> m_result;
    LoadingHold m_loading { this };
};
