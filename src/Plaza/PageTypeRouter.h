#pragma once

#include "Common/LoadingHold.h"
#include "Kit/WebView.h"
#include "Plaza/PlayGroundRules.h"

#include <QObject>

class ItemRouter;

// The web tabs' link router: links of a tab's web page that carry "page_type=" never load but
// open native pages by the tab's routing table; every other link loads. It also holds the
// loading indicator over the tab from a load's start to its end. The plaza and the
// play-and-earn tab each own one, with their own table.
class PageTypeRouter : public QObject, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    // `selectPid` is the page's share id, which intercepted links change.
    PageTypeRouter(QWidget *page, PlayGroundRules::Routing routing, qint32 *selectPid);

    // The tab's web view under its top bar, loading `address`; pulling the page down reloads it.
    static Kit::WebView *addWebView(class ShareView *page, const QUrl &address, Kit::WebViewDelegate *delegate);

    // The guest gate, then the target of a page type (text of digits).
    void JumpTo(const QString &pageType);
    // Request 112 for the share id.
    void GetDataFromNet();
    // Request 176 for page types 17 and 18 (their own kind) and 19 (the share id's item).
    void JumpToBrand(int pageType);
    void JumpToGoodProduct();
    // Request 109: the novice task page of the first task of type 2.
    void GoNoviceTaskView();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

private:
    void route(int type);
    void goodsListRequest(const QString &action, int pid);
    void loadEnded(Kit::WebView *webView);

    QWidget *m_page;
    PlayGroundRules::Routing m_routing;
    qint32 *m_selectPid;
    ItemRouter *m_items;
    LoadingHold m_loading;
    // A held-back link's navigation starts and stops without finishing: it takes no indicator.
    bool m_heldBack = false;
};
