#pragma once

#include <QString>
#include <QUrl>

namespace Kit {

// The one rule for an address that came from outside (the server, a message, a scanned code):
// it may be opened as a web page, made a share link or a page template only when it is a web
// address, http or https with a host. A local file, a script, data, an about: page, a custom
// scheme or a relative path never is. The web view applies it to every address it loads; a
// page that must know before it opens anything asks it too.
class WebAddress
{
public:
    // The text is read tolerantly (spaces around it dropped, a template's "{pid}" kept).
    static bool isWebAddress(const QString &address);
    // For an address the caller parsed itself (for example strictly, where an address of an
    // unreadable form must open nothing).
    static bool isWebAddress(const QUrl &url);
};

} // namespace Kit
