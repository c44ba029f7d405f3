#pragma once

#include <QUrl>

#include <functional>

namespace Platform {

// The road back into the application. An outside client that has done its work (a payment,
// a share, a login) returns to the application by opening one of the application's URLs, as
// the phone does when it switches back; the application's URL handler (the application
// delegate's open-URL step) receives it and passes it on to the client concerned.
class AppURLHandler
{
public:
    using Handler = std::function<bool(const QUrl &url)>;

    // The application's handler; an empty one removes it.
    static void setHandler(Handler handler);
    static bool hasHandler();

    // Opens the URL in the application on a later turn of the event loop. Without a handler, or
    // when the handler declines it, `fallback` receives it (the client's own URL handling), so
    // that a result is never lost.
    static void returnToApplication(const QUrl &url, std::function<void(const QUrl &)> fallback = {});

    // Hands a URL to the handler at once; false when there is none or it declined the URL.
    static bool open(const QUrl &url);
};

} // namespace Platform
