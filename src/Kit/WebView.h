#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

namespace Kit {

class ScrollView;
class WebView;
class WebScrollView;

enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

struct WebError
{
    int code = 0; // the browser's error code (negative for network errors), or the HTTP status
    QString domain; // "network", "http", "certificate", "internal"
    QString description;
};

// The web view's delegate role. Every method is optional.
class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    // Every navigation asks first (typed loads, link clicks, form posts, scripts, frames);
    // false: it does not happen and the page stays as it is. What it lets through still goes
    // only where a load would: the page itself moves to a web address, one of the
    // application's own pages or HTML the view set, never to another scheme.
    virtual bool shouldStartLoadWithRequest(WebView *webView, const QUrl &url, NavigationType type)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView *webView) { }
    virtual void webViewDidFinishLoad(WebView *webView) { }
    virtual void didFailLoadWithError(WebView *webView, const WebError &error) { }
};

// A web page inside a view (Qt WebEngine underneath, in a module loaded with the first web view).
class WebView : public View
{
    Q_OBJECT

public:
    explicit WebView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~WebView() override;

    WebViewDelegate *delegate() const;
    void setDelegate(WebViewDelegate *delegate);

    // Loads a web address (http or https with a host, Kit::WebAddress) or one of the
    // application's own bundled pages; a "tel:" address asks to call the number. Any other
    // address is not loaded: the delegate hears of a failed load (domain "internal").
    void loadRequest(const QUrl &url);
    // HTML text whose relative addresses resolve against the base address.
    void loadHTMLString(const QString &html, const QUrl &baseURL = QUrl());

    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;

    // The address of the last load handed to the browser by loadRequest (the phone's web view's
    // request); empty before any.
    QUrl request() const;
    // How many addresses loadRequest has handed to the browser, so that a test sees a page
    // that loads twice (the browser drops the first of two loads asked in one turn).
    int requestCount() const;
    // The address shown now and the page's own title.
    QUrl url() const;
    QString title() const;

    // Runs a script in the page; `result` gets its value (null when it fails) later, while
    // this view lives.
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result = {});

    // The browser widget inside (for tests that click into the page).
    QWidget *contentWidget() const;

    // The scroll view the page lies on, made on first use: a refresh header set on it hangs
    // over the top of the page and is pulled into sight while the page stands at its top.
    ScrollView *scrollView();
    // How far the page itself is scrolled (CSS pixels).
    QPointF pageScrollPosition() const;

    // Scripts of the page and its reach to local files; on by default. Off for pages built from
    // text the services sent. Even when on, the only files shown or read are the application's
    // own bundled pages (under Resources/): a file: address elsewhere is neither loaded nor
    // followed, and a page from anywhere else reads no file.
    bool scriptsAndLocalFilesEnabled() const;
    void setScriptsAndLocalFilesEnabled(bool enabled);

Q_SIGNALS:
    void titleChanged(const QString &title);
    void loadStarted();
    void loadFinished(bool ok);

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool askNavigation(const QUrl &url, NavigationType type, bool mainFrame);
    // Whether the address is one of the application's own pages, while local files are on.
    bool reachesFile(const QUrl &url) const;
    // A load started (0), succeeded (1), was stopped (2) or failed (3, with the error).
    void loadingChanged(int load, const WebError &error);

    struct Private;
    std::unique_ptr<Private> d;
    WeakDelegate<WebViewDelegate> m_delegate;
};

} // namespace Kit
