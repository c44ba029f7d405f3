#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

#include <functional>

// The bank-card payment page: the card gateway's pages in a web view under the title bar. The
// outcome comes only from the addresses it loads: the success marker makes the pay state "1",
// the failure marker "2", and the back address (or the back button) closes the page and hands
// the state to `payBack` once ("3" when nothing was seen).
//
//     auto *page = new PayByCard(Kit::Screen::bounds(), payUrl, backUrl, successUrl, QString(),
//                                QStringLiteral("订单支付"), true);
//     page->payBack = [](const QString &state) { ... };
//     page->present();
//     page->loadAndRefreshData();
class PayByCard : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    // isPayByCard: the failure marker is the card gateway's payment-error page (the
    // "cardPayErrorUrl" setting) and `urlFail` is ignored.
    PayByCard(const QRectF &frame, const QString &url, const QString &urlBack, const QString &urlSucc,
              const QString &urlFail, const QString &activityName, bool isPayByCard);

    // Loads the payment page.
    void loadAndRefreshData() override;
    // Closes the page, then reports the pay state to `payBack` (once).
    void back() override;

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    // The card gateway's payment-error page: the setting, or the services host's "/pay/web/error".
    static QString cardPayErrorUrl();

    QString url;
    QString urlBack;
    QString urlSucc;
    QString urlFail;
    Kit::WebView *webView = nullptr;
    QString paystate;
    std::function<void(const QString &)> payBack;

private:
    bool m_reported = false;
};
