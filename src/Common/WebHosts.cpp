/*
 * Reads the host settings and passes each through orServicesHost(), which replaces a blank one and
 * strips trailing slashes.
 */
#include "Common/WebHosts.h"

#include "Kit/Settings.h"

#include <QUrl>

QString WebHosts::mobileWebHost()
{
    return orServicesHost(Kit::Settings::instance().text(QStringLiteral("mobileWebHost")));
}

QString WebHosts::webHost()
{
    return orServicesHost(
        Kit::Settings::instance().editionValue(QStringLiteral("webHost")).toString());
}

QString WebHosts::activityHost()
{
    return orServicesHost(Kit::Settings::instance().text(QStringLiteral("activityHost")));
}

QString WebHosts::chatHost()
{
    return orServicesHost(Kit::Settings::instance().text(QStringLiteral("chatHost")));
}

QString WebHosts::orServicesHost(QString host)
{
    // Blanks alone count as unset. The fallback keeps the scheme, host and port of the services
    // address and drops its path, query and fragment.
    if (host.trimmed().isEmpty()) {
        const QUrl services(Kit::Settings::instance().text(QStringLiteral("servicesUrl")));
        host = services.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                   .toString();
    }
    // A loop, because a setting may end in several slashes.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}
