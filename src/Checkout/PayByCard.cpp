/*
 * Shows a web payment and works out its result from the address of each finished load. WebPayRules
 * turns the current state and that address into the next state and a decision to close, and
 * paystate carries the state between loads. Both ways of closing meet in back(). Loading starts
 * only with loadAndRefreshData(), so payBack should be set before it.
 */
#include "Checkout/PayByCard.h"

#include "Checkout/WebPayRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/WebAddress.h"

PayByCard::PayByCard(const QRectF &frame, const QString &address, const QString &back, const QString &succ,
                     const QString &fail, const QString &activityName, bool isPayByCard)
    : ShareView(frame, qint64(1))
    , url(address)
    , urlBack(back)
    , urlSucc(succ)
    , urlFail(isPayByCard ? cardPayErrorUrl() : fail)
    , paystate(WebPayRules::unfinishedState())
{
    setTitleName(activityName);
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), frame.height() - top), this);
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
}

QString PayByCard::cardPayErrorUrl()
{
    const Kit::Settings &settings = Kit::Settings::instance();
    return WebPayRules::cardPayErrorAddress(settings.text(QStringLiteral("cardPayErrorUrl")),
                                            settings.text(QStringLiteral("servicesUrl")));
}

void PayByCard::loadAndRefreshData()
{
    // An address of an unreadable form, or no web address, loads nothing; the page stays empty
    // until closed.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!Kit::WebAddress::isWebAddress(address))
        return;
    webView->loadRequest(address);
}

void PayByCard::back()
{
    if (m_reported)
        return;
    // Set before anything else, so a second call during closing returns at once.
    m_reported = true;
    webView->setDelegate(nullptr); // nothing the closing page still loads changes the state
    webView->stopLoading();
    // Copied to locals so that no member is read after ShareView::back() has closed the page.
    const auto report = payBack;
    const QString state = paystate;
    ShareView::back();
    if (report)
        report(state);
}

bool PayByCard::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &, Kit::NavigationType)
{
    // Every navigation may proceed, as addresses are judged only once loaded.
    return true;
}

void PayByCard::webViewDidFinishLoad(Kit::WebView *view)
{
    const WebPayRules::Outcome outcome
        = WebPayRules::outcomeForAddress(paystate, view->url().toString(), urlBack, urlSucc, urlFail);
    // Stored before back(), which reports this member.
    paystate = outcome.paystate;
    if (outcome.closes)
        back();
}

void PayByCard::didFailLoadWithError(Kit::WebView *, const Kit::WebError &error)
{
    // Only the message is shown; the pay state and the page stay as they are.
    Kit::Toast::show(error.description);
}
