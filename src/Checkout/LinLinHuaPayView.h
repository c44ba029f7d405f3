#pragma once

#include "Checkout/PayByCard.h"

namespace Kit {
class WebView;
} // namespace Kit

// The installment partner's payment page: the card page's outcome rules, and the partner
// page's own links ("param_type=copy" copies `mucfcName`, "param_type=app" opens the partner's
// application address `mucfcUrl`), which never load.
class LinLinHuaPayView : public PayByCard
{
    Q_OBJECT

public:
    LinLinHuaPayView(const QRectF &frame, const QString &url, const QString &urlBack, const QString &urlSucc,
                     const QString &urlFail, const QString &activityName, const QString &mucfcUrl,
                     const QString &mucfcName, bool isPayByCard);

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;

    QString mucfcName;
    QString mucfcUrl;
};
