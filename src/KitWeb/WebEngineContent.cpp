// The browser of the web views (Qt WebEngine), built as the module libkitweb and loaded when the
// first web view is made.
#include "Kit/URLCache.h"
#include "Kit/WebContent.h"

#include <QDir>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <limits>
#include <unistd.h>

namespace {

using Kit::WebContent;

// The page object: every navigation goes through the web view first.
class WebPage : public QWebEnginePage
{
public:
    WebPage(WebContent::Host *host, QObject *parent)
        : QWebEnginePage(parent)
        , m_host(host)
    {
    }

    // Nothing is asked of a web view being torn down.
    void forgetHost() { m_host = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!m_host)
            return false;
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
        return m_host->askNavigation(url, kind, isMainFrame);
    }

    // The page's own console and new windows stay inside this view.
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

private:
    WebContent::Host *m_host;
};

void prepareBrowserProcess()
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

// The profile's HTTP cache follows the shared URL cache's limits and is emptied with it. An
// off-the-record profile keeps its cache in memory only.
void followURLCache(QWebEngineProfile *profile)
{
    Kit::URLCache::attachFollower(
        profile,
        [profile](const Kit::URLCache &cache) {
            auto size = [](qint64 capacity) {
                return int(qMin<qint64>(capacity, std::numeric_limits<int>::max()));
            };
            if (profile->isOffTheRecord()) {
                profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
                profile->setHttpCacheMaximumSize(size(cache.memoryCapacity()));
            } else {
                profile->setCachePath(QDir(cache.diskFolder()).filePath(QStringLiteral("Web")));
                profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
                profile->setHttpCacheMaximumSize(size(cache.diskCapacity()));
            }
        },
        [profile] { profile->clearHttpCache(); });
}

class WebEngineContent : public WebContent
{
public:
    WebEngineContent(Host *host, QWidget *parent)
    {
        prepareBrowserProcess();
        m_view = new QWebEngineView(parent);
        m_page = new WebPage(host, m_view);
        // Web pages share the application's URL cache (its limits, its emptying).
        followURLCache(m_page->profile());
        m_view->setPage(m_page);
        m_page->setBackgroundColor(Qt::white);
        m_page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        // As on the phone, a page that fails to load shows nothing of the browser's own.
        m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // Local files are read only by the application's own pages, which the web view allows
        // page by page.
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        QObject::connect(m_page, &QWebEnginePage::titleChanged, m_view,
                         [host](const QString &title) { host->titleChanged(title); });
        QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_view,
                         [host](const QWebEngineLoadingInfo &info) { loadingChanged(host, info); });
    }

    ~WebEngineContent() override
    {
        // No calls into a web view being torn down.
        if (m_page) {
            m_page->forgetHost();
            m_page->disconnect(m_view);
        }
    }

    QWidget *widget() const override { return m_view; }
    void load(const QUrl &url) override { m_page->load(url); }
    void setHtml(const QString &html, const QUrl &baseURL) override { m_page->setHtml(html, baseURL); }
    void trigger(Action action) override
    {
        switch (action) {
        case Action::Back:
            m_page->triggerAction(QWebEnginePage::Back);
            break;
        case Action::Forward:
            m_page->triggerAction(QWebEnginePage::Forward);
            break;
        case Action::Reload:
            m_page->triggerAction(QWebEnginePage::Reload);
            break;
        case Action::Stop:
            m_page->triggerAction(QWebEnginePage::Stop);
            break;
        }
    }
    bool canGoBack() const override { return m_page->history()->canGoBack(); }
    bool canGoForward() const override { return m_page->history()->canGoForward(); }
    QUrl url() const override { return m_page->url(); }
    QString title() const override { return m_page->title(); }
    QPointF scrollPosition() const override { return m_page->scrollPosition(); }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override
    {
        m_page->runJavaScript(script, [result](const QVariant &value) {
            if (result)
                result(value);
        });
    }
    void setScriptsAndLocalFilesEnabled(bool enabled) override
    {
        QWebEngineSettings *settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }
    void setLocalFilesReadable(bool readable) override
    {
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, readable);
    }

private:
    static void loadingChanged(Host *host, const QWebEngineLoadingInfo &info)
    {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            host->loadingChanged(Load::Started, {});
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            host->loadingChanged(Load::Succeeded, {});
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            host->loadingChanged(Load::Stopped, {});
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus: {
            Kit::WebError error;
            error.code = info.errorCode();
            error.description = info.errorString();
            switch (info.errorDomain()) {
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
            host->loadingChanged(Load::Failed, error);
            return;
        }
        }
    }

    QWebEngineView *m_view = nullptr;
    QPointer<WebPage> m_page;
};

} // namespace

extern "C" Q_DECL_EXPORT Kit::WebContent *kitMakeWebContent(Kit::WebContent::Host *host,
                                                             QWidget *parent)
{
    return new WebEngineContent(host, parent);
}
