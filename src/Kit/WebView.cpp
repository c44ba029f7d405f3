#include "Kit/WebView.h"

#include "Kit/Bundle.h"
#include "Kit/PhoneCall.h"

#include "Kit/URLCache.h"
#include "Kit/WebAddress.h"
#include "Kit/WebContent.h"
#include "Kit/WebScrollView.h"

#include <QFileInfo>
#include <QTimer>

namespace Kit {

namespace {

// A file of the application's own bundled pages (under Resources/, links resolved).
bool isBundledFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QString folder = QFileInfo(Bundle::resourcesFolder()).canonicalFilePath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !folder.isEmpty() && !path.isEmpty()
        && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

} // namespace

struct WebView::Private : WebContent::Host
{
    explicit Private(WebView *owner)
        : q(owner)
    {
    }
    bool askNavigation(const QUrl &url, NavigationType type, bool mainFrame) override
    {
        return q->askNavigation(url, type, mainFrame);
    }
    void titleChanged(const QString &title) override { Q_EMIT q->titleChanged(title); }
    void loadingChanged(WebContent::Load load, const WebError &error) override
    {
        q->loadingChanged(int(load), error);
    }

    WebView *q;
    std::unique_ptr<WebContent> content;
    QWidget *view = nullptr; // the browser's widget
    QUrl htmlBase; // reported for the data address of an HTML text load
    QUrl requested; // the last loadRequest handed on
    int requests = 0; // how many loadRequest handed on
    bool ownHtml = false; // loadHTMLString was used: the page's data address is the view's own
    bool loading = false;
    bool scriptsAndFiles = true;
    WebScrollView *host = nullptr; // made by scrollView()
    // Lives exactly as long as the view is whole: the page answers its pending scripts while the
    // view's widget part tears it down, when the view is no longer a WebView to ask.
    std::shared_ptr<const bool> whole = std::make_shared<const bool>(true);
};

WebView::WebView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , d(std::make_unique<Private>(this))
{
    PhoneCall::takeTelAddresses();
    setBackgroundColor(Qt::white);
    d->content = WebContent::create(d.get(), this);
    d->view = d->content->widget();
    d->view->show();
    layoutSubviews();
}

WebView::~WebView()
{
    // No delegate calls or script answers from a view being torn down.
    m_delegate = nullptr;
    d->whole.reset();
    d->content.reset();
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
    return d->content->scrollPosition();
}

bool WebView::scriptsAndLocalFilesEnabled() const
{
    return d->scriptsAndFiles;
}

void WebView::setScriptsAndLocalFilesEnabled(bool enabled)
{
    d->scriptsAndFiles = enabled;
    d->content->setScriptsAndLocalFilesEnabled(enabled);
    if (!enabled)
        d->content->setLocalFilesReadable(false);
}

bool WebView::reachesFile(const QUrl &url) const
{
    return d->scriptsAndFiles && isBundledFile(url);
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
    // A phone number is no page: the system asks whether to call it.
    if (url.scheme() == QLatin1String("tel")) {
        PhoneCall::ask(url.toString());
        return;
    }
    // Only a web address or one of the application's own pages (which alone read files beside
    // them) is loaded. Any other address, whoever gave it (a script, data, a file of the
    // machine, an about: page, another scheme, a relative path), shows nothing and ends as a
    // failed load, on a later turn as every load's end.
    const bool bundled = reachesFile(url);
    if (!bundled && !WebAddress::isWebAddress(url)) {
        const bool file = url.isLocalFile();
        QTimer::singleShot(0, this, [this, file] {
            WebError error;
            error.code = file ? -10 : -301; // access denied; a scheme not allowed
            error.domain = QStringLiteral("internal");
            error.description = file ? QStringLiteral("不能打开本机文件") : QStringLiteral("不支持的网址");
            loadingChanged(int(WebContent::Load::Failed), error);
        });
        return;
    }
    d->htmlBase = QUrl();
    d->requested = url;
    ++d->requests;
    d->content->setLocalFilesReadable(bundled);
    d->content->load(url);
}

void WebView::loadHTMLString(const QString &html, const QUrl &baseURL)
{
    d->htmlBase = baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL;
    d->ownHtml = true;
    d->content->setLocalFilesReadable(reachesFile(baseURL));
    d->content->setHtml(html, baseURL);
}

void WebView::goBack()
{
    d->content->trigger(WebContent::Action::Back);
}

void WebView::goForward()
{
    d->content->trigger(WebContent::Action::Forward);
}

void WebView::reload()
{
    d->content->trigger(WebContent::Action::Reload);
}

void WebView::stopLoading()
{
    d->content->trigger(WebContent::Action::Stop);
}

bool WebView::canGoBack() const
{
    return d->content->canGoBack();
}

bool WebView::canGoForward() const
{
    return d->content->canGoForward();
}

bool WebView::isLoading() const
{
    return d->loading;
}

QUrl WebView::request() const
{
    return d->requested;
}

int WebView::requestCount() const
{
    return d->requests;
}

QUrl WebView::url() const
{
    const QUrl u = d->content->url();
    if (u.scheme() == QLatin1String("data") && !d->htmlBase.isEmpty())
        return d->htmlBase;
    return u;
}

QString WebView::title() const
{
    return d->content->title();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    d->content->runJavaScript(script, [whole = std::weak_ptr<const bool>(d->whole), result](const QVariant &value) {
        if (!whole.expired() && result)
            result(value);
    });
}

bool WebView::askNavigation(const QUrl &url, NavigationType type, bool mainFrame)
{
    // No frame of any page goes to a file outside the application's own pages, and none at all
    // with local files off.
    if (url.isLocalFile() && !reachesFile(url))
        return false;
    if (WebViewDelegate *del = delegate()) {
        // An HTML text load is announced with its base address, as the page knows it.
        const QUrl shown = url.scheme() == QLatin1String("data") && !d->htmlBase.isEmpty() ? d->htmlBase : url;
        if (!del->shouldStartLoadWithRequest(this, shown, type))
            return false;
    }
    // A phone number is no page: the system asks whether to call it.
    if (url.scheme() == QLatin1String("tel")) {
        PhoneCall::ask(url.toString());
        return false;
    }
    // What the delegate let through shows as a load would: a web address, one of the
    // application's own pages, or (again, on back or reload) HTML this view set itself. Frames
    // inside a page are the page's own matter.
    if (mainFrame && !WebAddress::isWebAddress(url) && !reachesFile(url)
        && !(d->ownHtml && url.scheme() == QLatin1String("data")))
        return false;
    return true;
}

void WebView::loadingChanged(int load, const WebError &error)
{
    QPointer<WebView> self(this);
    switch (WebContent::Load(load)) {
    case WebContent::Load::Started:
        d->loading = true;
        if (WebViewDelegate *del = delegate())
            del->webViewDidStartLoad(this);
        if (self)
            Q_EMIT loadStarted();
        return;
    case WebContent::Load::Succeeded:
        d->loading = false;
        if (WebViewDelegate *del = delegate())
            del->webViewDidFinishLoad(this);
        if (self)
            Q_EMIT loadFinished(true);
        return;
    case WebContent::Load::Stopped:
        // Stopped by the user or replaced by another load: not a failure.
        d->loading = false;
        return;
    case WebContent::Load::Failed:
        d->loading = false;
        if (WebViewDelegate *del = delegate())
            del->didFailLoadWithError(this, error);
        if (self)
            Q_EMIT loadFinished(false);
        return;
    }
}

} // namespace Kit
