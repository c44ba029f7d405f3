/*
 * Puts a title bar with a search button above a web view and leaves nearly all behaviour to one
 * PageTypeRouter. Web view callbacks and native jumps pass straight through to that router. The
 * router gets a pointer to SelectPid, so it and this view share one share id. The search pages
 * open directly through ShareView, without the router.
 */
#include "Plaza/PlayGroundView.h"

#include "Common/WebHosts.h"
#include "CrossBorder/SeaSearchView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Plaza/PageTypeRouter.h"
#include "Plaza/PlayGroundRules.h"
#include "Search/SearchTableView.h"

// SelectPid is declared before m_router, so it already holds 0 when its address goes to the
// router.
PlayGroundView::PlayGroundView(const QRectF &frame)
    : ShareView(frame)
    , m_router(new PageTypeRouter(this, PlayGroundRules::plazaRouting(), &SelectPid))
{
    setIsSP(true);
    setTitleName(QStringLiteral("广场"));
    webView = PageTypeRouter::addWebView(this, QUrl(PlayGroundRules::plazaAddress(WebHosts::webHost())), this);

    // Leaves 10 points to the right edge: at width 320 the button spans 290 to 310. Its height is
    // centred on topImageView.
    SearchBtn = new Kit::Button(QRectF(Kit::Screen::width() - 30, (topImageView->frame().height() - 20) / 2, 20, 20));
    SearchBtn->setImage(QStringLiteral("ico_search"));
    SearchBtn->setTag(10001);
    SearchBtn->addTarget(this, [this] { SeaSearch(); });
    topImageView->addSubview(SearchBtn);
}

bool PlayGroundView::shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type)
{
    // The router's answer decides whether the link loads, so this must return it unchanged.
    return m_router->shouldStartLoadWithRequest(webView, url, type);
}

void PlayGroundView::webViewDidStartLoad(Kit::WebView *webView)
{
    m_router->webViewDidStartLoad(webView);
}

void PlayGroundView::webViewDidFinishLoad(Kit::WebView *webView)
{
    m_router->webViewDidFinishLoad(webView);
}

void PlayGroundView::didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error)
{
    m_router->didFailLoadWithError(webView, error);
}

void PlayGroundView::JumpTo(const QString &pageType)
{
    m_router->JumpTo(pageType);
}

void PlayGroundView::GetDataFromNet(const QVariant &, int)
{
    m_router->GetDataFromNet();
}

void PlayGroundView::JumpToBrand(int pageType)
{
    m_router->JumpToBrand(pageType);
}

void PlayGroundView::JumpToGoodProduct()
{
    m_router->JumpToGoodProduct();
}

void PlayGroundView::GoNoviceTaskView()
{
    m_router->GoNoviceTaskView();
}

void PlayGroundView::SeaSearch()
{
    ShareView::open<SearchTableView>(Kit::Screen::bounds(), qint64(1));
}

void PlayGroundView::Seach()
{
    ShareView::open<SeaSearchView>(Kit::Screen::bounds(), qint64(1));
}
