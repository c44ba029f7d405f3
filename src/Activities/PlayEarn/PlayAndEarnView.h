#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"

class PageTypeRouter;

// The play-and-earn tab: the mall's activity web page. Its links that carry "page_type=" never
// load but open native pages (guests log in first for most); every other link loads in the
// page. Made once by the root controller for the tab and never closed.
class PlayAndEarnView : public ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    explicit PlayAndEarnView(const QRectF &frame);

    // The novice-task step the root controller hands over; kept, not used by the page.
    int isNOviceTaskView = 0;
    void setIsNOviceTaskView(int task) { isNOviceTaskView = task; }
    void setSelectPid(qint32 pid) { SelectPid = pid; }

    // The guest gate, then the target of a page type (text of digits).
    void JumpTo(const QString &pageType);
    // Request 112 for the share id; both arguments are not used.
    void GetDataFromNet(const QVariant &object, int type);
    // Request 176: the goods list of the share id's brand.
    void JumpToGoodProduct();
    // Request 109: the novice task page of the first task of type 2.
    void GoNoviceTaskView();

    bool shouldStartLoadWithRequest(Kit::WebView *webView, const QUrl &url, Kit::NavigationType type) override;
    void webViewDidStartLoad(Kit::WebView *webView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &error) override;

    Kit::WebView *webView = nullptr;
    // The share id of the last intercepted link that carried one.
    qint32 SelectPid = 0;
    QString strUrl;
    QString webUrl;
    QString titleString;

private:
    PageTypeRouter *m_router = nullptr;
};
