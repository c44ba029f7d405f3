/*
 * Shows the activity web page and leaves the decisions to a PageTypeRouter. The constructor
 * creates the router with the tab's routing table, then the web view; the web callbacks and the
 * page-type actions pass straight on to the router. Router and view share the share id, because
 * the router is given the address of SelectPid.
 */
#include "Activities/PlayEarn/PlayAndEarnView.h"

#include "Activities/PlayEarn/PlayAndEarnRules.h"
#include "Kit/Settings.h"
#include "Plaza/PageTypeRouter.h"

#include <QUrl>

namespace {

// A playEarnWebRoot setting that is not blank is returned as written; otherwise the root is
// derived from servicesUrl.
QString playEarnWebRoot()
{
    const QString root = Kit::Settings::instance().text(QStringLiteral("playEarnWebRoot"));
    if (!root.trimmed().isEmpty())
        return root;
    // None set: the services host serves the page.
    const QUrl services(Kit::Settings::instance().text(QStringLiteral("servicesUrl")));
    // Path, query and fragment are cut off while scheme, host and port stay; pageAddress then adds
    // the slash before the page name.
    return services.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace

// SelectPid is declared before m_router, so it already holds 0 when its address is passed on.
PlayAndEarnView::PlayAndEarnView(const QRectF &frame)
    : ShareView(frame)
    , m_router(new PageTypeRouter(this, PlayAndEarnRules::routing(), &SelectPid))
{
    setTitleName(QStringLiteral("玩赚"));
    setIsSP(true);
    // Comes after the router is created, since the callbacks below dereference m_router once the
    // page starts to load.
    webView = PageTypeRouter::addWebView(this, QUrl(PlayAndEarnRules::pageAddress(playEarnWebRoot())), this);
}

bool PlayAndEarnView::shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type)
{
    return m_router->shouldStartLoadWithRequest(webView, url, type);
}

void PlayAndEarnView::webViewDidStartLoad(Kit::WebView *webView)
{
    m_router->webViewDidStartLoad(webView);
}

void PlayAndEarnView::webViewDidFinishLoad(Kit::WebView *webView)
{
    m_router->webViewDidFinishLoad(webView);
}

void PlayAndEarnView::didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error)
{
    m_router->didFailLoadWithError(webView, error);
}

void PlayAndEarnView::JumpTo(const QString &pageType)
{
    m_router->JumpTo(pageType);
}

void PlayAndEarnView::GetDataFromNet(const QVariant &, int)
{
    m_router->GetDataFromNet();
}

void PlayAndEarnView::JumpToGoodProduct()
{
    m_router->JumpToGoodProduct();
}

void PlayAndEarnView::GoNoviceTaskView()
{
    m_router->GoNoviceTaskView();
}
