#pragma once

#include "Kit/WebView.h"

#include <QPointF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace Kit {

// The browser inside a web view. The browser engine is large and most pages never show a web
// page, so it lives in a module of its own (libkitweb) that is loaded when the first web view is
// made; this is all a web view knows of it.
class WebContent
{
public:
    enum class Action { Back, Forward, Reload, Stop };
    enum class Load { Started, Succeeded, Stopped, Failed };

    // What the browser tells its web view.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual bool askNavigation(const QUrl &url, NavigationType type, bool mainFrame) = 0;
        virtual void titleChanged(const QString &title) = 0;
        // error: only for Load::Failed.
        virtual void loadingChanged(Load load, const WebError &error) = 0;
    };

    virtual ~WebContent() = default;

    // The browser's widget, made a child of the parent given to create().
    virtual QWidget *widget() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &baseURL) = 0;
    virtual void trigger(Action action) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual QPointF scrollPosition() const = 0;
    // The result comes later, on the main thread; the caller guards its own lifetime.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
    virtual void setScriptsAndLocalFilesEnabled(bool enabled) = 0;
    // Whether the page loaded next may read local files (off unless set for that page).
    virtual void setLocalFilesReadable(bool readable) = 0;

    // A browser for the host, its widget a child of parent. Without the module (not built, not
    // found) a browser that shows nothing and fails every load.
    static std::unique_ptr<WebContent> create(Host *host, QWidget *parent);
    // Whether the module is loaded (for tests of what start-up loads).
    static bool isModuleLoaded();
};

} // namespace Kit

// The module's one entry point.
extern "C" {
using KitMakeWebContent = Kit::WebContent *(*)(Kit::WebContent::Host *host, QWidget *parent);
}
