#include "Kit/WebContent.h"

#include "Kit/ModuleLoader.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace Kit {

namespace {

// The browser shares the application's OpenGL context, which the application object makes only
// when asked before it exists. Linking the browser used to ask; the module comes later, so the
// kit asks when it is loaded, before any application object. The mall program's launcher makes
// that object before it loads the kit, and asks itself.
void shareOpenGLContexts()
{
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContexts)

const QString kWebModule = QStringLiteral("libkitweb.so");

KitMakeWebContent makeFunction()
{
    static const KitMakeWebContent make = reinterpret_cast<KitMakeWebContent>(
        ModuleLoader::resolve(kWebModule, "kitMakeWebContent", "web pages cannot be shown"));
    return make;
}

// Without the browser module: nothing shown, every load fails (a turn later, as a browser's).
class NoWebContent : public WebContent
{
public:
    NoWebContent(Host *host, QWidget *parent)
        : m_host(host)
        , m_widget(new QWidget(parent))
    {
    }
    QWidget *widget() const override { return m_widget; }
    void load(const QUrl &url) override { fail(url); }
    void setHtml(const QString &, const QUrl &baseURL) override { fail(baseURL); }
    void trigger(Action) override { }
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    QUrl url() const override { return m_url; }
    QString title() const override { return {}; }
    QPointF scrollPosition() const override { return {}; }
    void runJavaScript(const QString &, std::function<void(const QVariant &)> result) override
    {
        QTimer::singleShot(0, m_widget, [result] {
            if (result)
                result(QVariant());
        });
    }
    void setScriptsAndLocalFilesEnabled(bool) override { }
    void setLocalFilesReadable(bool) override { }

private:
    void fail(const QUrl &url)
    {
        m_url = url;
        QTimer::singleShot(0, m_widget, [host = m_host] {
            WebError error;
            error.domain = QStringLiteral("internal");
            error.description = QStringLiteral("web pages are not available");
            host->loadingChanged(Load::Started, {});
            host->loadingChanged(Load::Failed, error);
        });
    }

    Host *m_host;
    QWidget *m_widget;
    QUrl m_url;
};

} // namespace

std::unique_ptr<WebContent> WebContent::create(Host *host, QWidget *parent)
{
    if (const KitMakeWebContent make = makeFunction()) {
        if (WebContent *content = make(host, parent))
            return std::unique_ptr<WebContent>(content);
    }
    return std::make_unique<NoWebContent>(host, parent);
}

bool WebContent::isModuleLoaded()
{
    return ModuleLoader::isLoaded(kWebModule);
}

} // namespace Kit
