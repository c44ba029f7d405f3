#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

class PageTypeRouter;

namespace Kit {
class Button;
}

// The plaza tab: the mall's plaza web page. Its links that carry "page_type=" never load but
// open native pages; every other link loads in the page. Made once by the root controller for
// the tab and never closed.
class PlayGroundView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    explicit PlayGroundView(const QRectF &frame);

    // The router of a page type (text of digits).
    void JumpTo(const QString &pageType);
    // Request 112 for the share id; both arguments are not used.
    void GetDataFromNet(const QVariant &object, int type);
    // Request 176 for page types 17 and 18 (their own kind) and 19 (the share id's item).
    void JumpToBrand(int pageType);
    void JumpToGoodProduct();
    // Request 109: the novice task page of the first task of type 2.
    void GoNoviceTaskView();
    void SeaSearch();
    void Seach();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    Kit::WebView *webView = nullptr;
    Kit::Button *SearchBtn = nullptr;
    // The share id of the last intercepted link that carried one.
    qint32 SelectPid = 0;

private:
    PageTypeRouter *m_router = nullptr;
};
