#include "Kit/WebAddress.h"

namespace Kit {

bool WebAddress::isWebAddress(const QString &address)
{
    return isWebAddress(QUrl(address.trimmed()));
}

bool WebAddress::isWebAddress(const QUrl &url)
{
    // QUrl keeps schemes in lower case.
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace Kit
