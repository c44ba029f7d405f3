#include "Kit/WebView.h"

#include "Kit/URLCache.h"
#include "Kit/WebScrollView.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace Kit {

// The page object: every navigation goes through the web view's delegate first.
class WebPage : public QWebEnginePage
{
public:
    WebPage(WebView *owner, QObject *parent)
        : QWebEnginePage(parent)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Kit::NavigationType kind = Kit::NavigationType::Other;
        switch (type) {
        case NavigationTypeLinkClicked:
            kind = Kit::NavigationType::LinkClicked;
            break;
        case NavigationTypeFormSubmitted:
            kind = Kit::NavigationType::FormSubmitted;
            break;
        case NavigationTypeBackForward:
            kind = Kit::NavigationType::BackForward;
            break;
        case NavigationTypeReload:
            kind = Kit::NavigationType::Reload;
            break;
        default:
            break;
        }
        return m_owner->askNavigation(url, kind, isMainFrame);
    }

    // The page's own console and new windows stay inside this view.
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

private:
    WebView *m_owner;
};

struct WebView::Private
{
    QWebEngineView *view = nullptr;
    WebPage *page = nullptr;
    QUrl htmlBase; // reported for the data address of an HTML text load
    bool loading = false;
    bool scriptsAndFiles = true;
    WebScrollView *host = nullptr; // made by scrollView()
    // Lives exactly as long as the view is whole: the page answers its pending scripts while the
    // view's widget part tears it down, when the view is no longer a WebView to ask.
    std::shared_ptr<const bool> whole = std::make_shared<const bool>(true);
};

static void prepareBrowserProcess()
{
    // The browser's sandbox cannot start for the root user (containers, CI); without it the
    // browser process refuses to run at all there.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebView::WebView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , d(std::make_unique<Private>())
{
    prepareBrowserProcess();
    setBackgroundColor(Qt::white);
    d->view = new QWebEngineView(this);
    d->page = new WebPage(this, d->view);
    // Web pages share the application's URL cache (its limits, its emptying).
    URLCache::attach(d->page->profile());
    d->view->setPage(d->page);
    d->page->setBackgroundColor(Qt::white);
    d->page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // As on the phone, a page that fails to load shows nothing of the browser's own.
    d->page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(d->page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(d->page, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo &info) {
                loadingChanged(int(info.status()), info.url(), info.errorCode(),
                               int(info.errorDomain()), info.errorString());
            });
    d->view->show();
    layoutSubviews();
}

WebView::~WebView()
{
    // No delegate calls or script answers from a view being torn down.
    m_delegate = nullptr;
    d->whole.reset();
    if (d->page)
        d->page->disconnect(this);
}

WebViewDelegate *WebView::delegate() const
{
    return m_delegate.get();
}

void WebView::setDelegate(WebViewDelegate *delegate)
{
    m_delegate = delegate;
}

void WebView::layoutSubviews()
{
    if (!d || !d->view)
        return;
    const QSizeF size = frame().size();
    if (d->host) {
        d->host->setFrame(QRectF(QPointF(0, 0), size));
        d->host->setContentSize(size);
    }
    d->view->setGeometry(QRect(QPoint(0, 0), size.toSize()));
}

ScrollView *WebView::scrollView()
{
    if (!d->host) {
        d->host = new WebScrollView(this);
        d->view->setParent(d->host);
        d->view->show();
        d->host->show();
        layoutSubviews();
    }
    return d->host;
}

QPointF WebView::pageScrollPosition() const
{
    return d->page->scrollPosition();
}

bool WebView::scriptsAndLocalFilesEnabled() const
{
    return d->scriptsAndFiles;
}

void WebView::setScriptsAndLocalFilesEnabled(bool enabled)
{
    d->scriptsAndFiles = enabled;
    QWebEngineSettings *settings = d->page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, enabled);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

QWidget *WebView::contentWidget() const
{
    return d->view->focusProxy() ? d->view->focusProxy() : d->view;
}

void WebView::loadRequest(const QUrl &url)
{
    d->htmlBase = QUrl();
    d->page->load(url);
}

void WebView::loadHTMLString(const QString &html, const QUrl &baseURL)
{
    d->htmlBase = baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL;
    d->page->setHtml(html, baseURL);
}

void WebView::goBack()
{
    d->page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward()
{
    d->page->triggerAction(QWebEnginePage::Forward);
}

void WebView::reload()
{
    d->page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    d->page->triggerAction(QWebEnginePage::Stop);
}

bool WebView::canGoBack() const
{
    return d->page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return d->page->history()->canGoForward();
}

bool WebView::isLoading() const
{
    return d->loading;
}

QUrl WebView::url() const
{
    const QUrl u = d->page->url();
    if (u.scheme() == QLatin1String("data") && !d->htmlBase.isEmpty())
        return d->htmlBase;
    return u;
}

QString WebView::title() const
{
    return d->page->title();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    d->page->runJavaScript(script, [whole = std::weak_ptr<const bool>(d->whole), result](const QVariant &value) {
        if (!whole.expired() && result)
            result(value);
    });
}

bool WebView::askNavigation(const QUrl &url, NavigationType type, bool mainFrame)
{
    // With local files off no frame of the page goes to a file.
    if (!d->scriptsAndFiles && url.isLocalFile())
        return false;
    WebViewDelegate *del = delegate();
    if (!del)
        return true;
    // An HTML text load is announced with its base address, as the page knows it.
    const QUrl shown = url.scheme() == QLatin1String("data") && !d->htmlBase.isEmpty() ? d->htmlBase
                                                                                      : url;
    return del->shouldStartLoadWithRequest(this, shown, type);
}

void WebView::loadingChanged(int status, const QUrl &url, int errorCode, int errorDomain,
                             const QString &errorString)
{
    QPointer<WebView> self(this);
    switch (QWebEngineLoadingInfo::LoadStatus(status)) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        d->loading = true;
        if (WebViewDelegate *del = delegate())
            del->webViewDidStartLoad(this);
        if (self)
            Q_EMIT loadStarted();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        d->loading = false;
        if (WebViewDelegate *del = delegate())
            del->webViewDidFinishLoad(this);
        if (self)
            Q_EMIT loadFinished(true);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Stopped by the user or replaced by another load: not a failure.
        d->loading = false;
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        d->loading = false;
        WebError error;
        error.code = errorCode;
        error.description = errorString;
        switch (QWebEngineLoadingInfo::ErrorDomain(errorDomain)) {
        case QWebEngineLoadingInfo::HttpErrorDomain:
            error.domain = QStringLiteral("http");
            break;
        case QWebEngineLoadingInfo::CertificateErrorDomain:
            error.domain = QStringLiteral("certificate");
            break;
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
        case QWebEngineLoadingInfo::DnsErrorDomain:
        case QWebEngineLoadingInfo::FtpErrorDomain:
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            error.domain = QStringLiteral("network");
            break;
        default:
            error.domain = QStringLiteral("internal");
            break;
        }
        if (WebViewDelegate *del = delegate())
            del->didFailLoadWithError(this, error);
        if (self)
            Q_EMIT loadFinished(false);
        return;
    }
    }
}

} // namespace Kit
