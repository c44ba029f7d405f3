#include "Platform/AppURLHandler.h"

#include <QTimer>

namespace Platform {

namespace {
AppURLHandler::Handler &handler()
{
    static AppURLHandler::Handler h;
    return h;
}
} // namespace

void AppURLHandler::setHandler(Handler h)
{
    handler() = std::move(h);
}

bool AppURLHandler::hasHandler()
{
    return bool(handler());
}

void AppURLHandler::returnToApplication(const QUrl &url, std::function<void(const QUrl &)> fallback)
{
    QTimer::singleShot(0, [url, fallback] {
        // A handler that declines the URL must not swallow a result: the client takes it back.
        if (handler() && handler()(url))
            return;
        if (fallback)
            fallback(url);
    });
}

bool AppURLHandler::open(const QUrl &url)
{
    return handler() ? handler()(url) : false;
}

} // namespace Platform
