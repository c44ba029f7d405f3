#include "Checkout/LinLinHuaPayView.h"

#include "Checkout/WebPayRules.h"
#include "Kit/Pasteboard.h"
#include "Kit/Toast.h"

#include <QDesktopServices>

LinLinHuaPayView::LinLinHuaPayView(const QRectF &frame, const QString &address, const QString &back,
                                   const QString &succ, const QString &fail, const QString &activityName,
                                   const QString &partnerUrl, const QString &partnerName, bool isPayByCard)
    : PayByCard(frame, address, back, succ, fail, activityName, isPayByCard)
    , mucfcName(partnerName)
    , mucfcUrl(partnerUrl)
{
}

bool LinLinHuaPayView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    const auto action = WebPayRules::linkAction(url.toString());
    if (!action)
        return true;
    if (*action == WebPayRules::copyAction()) {
        Kit::Pasteboard::setString(mucfcName);
        Kit::Toast::show(QStringLiteral("复制成功"));
    } else if (*action == WebPayRules::appAction()) {
        // The address comes from the server: a web address goes to the system, never another
        // scheme (a script, a local file or some application's command).
        if (WebPayRules::isOpenablePartnerAddress(mucfcUrl))
            QDesktopServices::openUrl(QUrl(mucfcUrl.trimmed(), QUrl::StrictMode));
    }
    return false;
}
