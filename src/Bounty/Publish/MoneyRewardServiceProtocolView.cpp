/*
 * Shows the mall's agreement page in a web view above a single button, and leads from there to the
 * task form. The button works whether or not the page has loaded.
 */
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"

#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Common/WebHosts.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

#include <QUrl>

MoneyRewardServiceProtocolView::MoneyRewardServiceProtocolView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("服务使用协议"));
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The web view fills what the top 60 and the button's 50 leave: with H = 800 it runs from 60
    // to 750 and the button from 750 to 800.
    webView = new Kit::WebView(QRectF(0, 60, W, H - 60 - 50), this);
    webView->setBackgroundColor(QColor(240, 240, 240));
    // A failed load leaves the view empty: the agreement can still be accepted.
    webView->loadRequest(QUrl(address()));
    agreeButton = new Kit::Button(QRectF(0, H - 50, W, 50), this);
    agreeButton->setBackgroundColor(QColor(255, 61, 0));
    agreeButton->setTitle(QStringLiteral("同意并继续"));
    agreeButton->setTitleColor(Qt::white);
    agreeButton->titleLabel()->setFont(Kit::systemFont(14));
    agreeButton->addTarget(this, [this] { AgreeAndGoOn(); });
}

QString MoneyRewardServiceProtocolView::address()
{
    return WebHosts::webHost() + QStringLiteral("/agreement/shangjin_service_agreement.html");
}

void MoneyRewardServiceProtocolView::AgreeAndGoOn()
{
    // The form is opened before this page removes itself.
    ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), 1);
    removeFromSuperview();
}
