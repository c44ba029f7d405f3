#include "Kit/WebContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

namespace Kit {

namespace {

// The browser shares the application's OpenGL context, which the application object makes only
// when asked before it exists. Linking the browser used to ask; the module comes later, so the
// kit asks when it is loaded, before any application object.
void shareOpenGLContexts()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContexts)

// The folder this library was loaded from: the module lies beside it, in the build's lib
// folder for the program and the tests alike.
QString libraryFolder()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib");
}

QLibrary &module()
{
    static QLibrary library(QDir(libraryFolder()).filePath(QStringLiteral("libkitweb.so")));
    return library;
}

KitMakeWebContent makeFunction()
{
    static const KitMakeWebContent make = [] {
        QLibrary &library = module();
        if (!library.load()) {
            qWarning("web pages cannot be shown: %s", qPrintable(library.errorString()));
            return KitMakeWebContent(nullptr);
        }
        return reinterpret_cast<KitMakeWebContent>(library.resolve("kitMakeWebContent"));
    }();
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
    return module().isLoaded();
}

} // namespace Kit
