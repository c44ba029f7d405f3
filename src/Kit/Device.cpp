/*
 * Answers questions about the device: hardware and system texts, screen size, network kind,
 * carrier and a lasting identity. Several answers take a setting first and fall back to the
 * running system. The network answer also depends on shared flags: the first question on the
 * application's thread queues the loading of Qt's backend, unless holdNetworkInformation() came
 * before it, in which case releaseNetworkInformation() does the loading.
 */
#include "Kit/Device.h"

#include "Kit/Keychain.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/utsname.h>
#endif

namespace Kit {

namespace {

std::optional<Device::NetworkKind> s_networkOverride;
// Stays true once set, so the load is queued at most once.
bool s_networkAsked = false;
bool s_networkHeld = false;

// The system's backend is loaded on the event loop's next turn after the first question, not
// during it: loading it costs milliseconds at start-up, when the first request asks. Until it has
// loaded, the network counts as unknown (reachable), as it does with no backend at all.
QNetworkInformation *networkInformation()
{
    // Questions from another thread, or before the application object exists, start no load and
    // are not recorded; a later one on the main thread still can.
    if (!s_networkAsked && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        s_networkAsked = true;
        // While held, the question is only recorded, and the release acts on it.
        if (!s_networkHeld)
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [] { QNetworkInformation::loadDefaultBackend(); });
    }
    return QNetworkInformation::instance();
}

} // namespace

QString Device::machineIdentifier()
{
    const QString configured = Settings::instance().text(QStringLiteral("deviceMachine"));
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_UNIX
    struct utsname system;
    if (uname(&system) == 0)
        return QString::fromLocal8Bit(system.machine);
#endif
    return QSysInfo::currentCpuArchitecture();
}

QString Device::model()
{
    const QString configured = Settings::instance().text(QStringLiteral("deviceModel"));
    return configured.isEmpty() ? machineIdentifier() : configured;
}

QString Device::systemVersion()
{
    const QString configured = Settings::instance().text(QStringLiteral("systemVersion"));
    return configured.isEmpty() ? QSysInfo::productVersion() : configured;
}

QSizeF Device::screenSize()
{
    return Screen::bounds().size();
}

// Takes a name or the enum's own digit, ignoring case and outer spaces: " 3 " and "Mobile" both
// give Mobile4G. Other text, the empty one included, gives no value, so networkKind() moves on to
// its next source.
std::optional<Device::NetworkKind> Device::networkKindFromText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"none" || t == u"0")
        return None;
    if (t == u"2g" || t == u"1")
        return Mobile2G;
    if (t == u"3g" || t == u"2")
        return Mobile3G;
    if (t == u"4g" || t == u"3" || t == u"mobile")
        return Mobile4G;
    if (t == u"lte" || t == u"4")
        return MobileLTE;
    if (t == u"wifi" || t == u"wi-fi" || t == u"5")
        return Wifi;
    return std::nullopt;
}

Device::NetworkKind Device::networkKind()
{
    if (s_networkOverride)
        return *s_networkOverride;
    if (const auto configured
        = networkKindFromText(Settings::instance().text(QStringLiteral("networkKind"))))
        return *configured;
    QNetworkInformation *info = networkInformation();
    if (!info)
        return Wifi;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return None;
    case QNetworkInformation::Reachability::Unknown:
        return Wifi;
    // Any other reachability counts as connected, even one limited to the local network; the
    // medium then decides the kind.
    default:
        break;
    }
    return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Mobile4G
                                                                                     : Wifi;
}

void Device::setNetworkKindOverride(std::optional<NetworkKind> kind)
{
    s_networkOverride = kind;
}

void Device::holdNetworkInformation()
{
    // Once the backend is loaded there is nothing left to postpone.
    if (!QNetworkInformation::instance())
        s_networkHeld = true;
}

void Device::releaseNetworkInformation()
{
    // Clears the hold as it tests it, so a release without a hold, or a second one, does nothing.
    if (!std::exchange(s_networkHeld, false))
        return;
    // If nobody asked during the hold, nothing is loaded here, and the next question queues it as
    // usual.
    if (s_networkAsked && !QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
}

QString Device::carrierName()
{
    return Settings::instance().text(QStringLiteral("carrierName"));
}

QString Device::deviceUUID()
{
    const QString account = QStringLiteral("uuid");
    // Comes before the read, so that an identity kept in the fallback is found and not replaced by
    // a new one.
    Keychain::allowPlainFallback(account);
    const QString stored = Keychain::password(account);
    if (!stored.isEmpty())
        return stored;
    // A failed write still hands out the new identity; it is made again next time.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    Keychain::setPassword(account, made);
    return made;
}

} // namespace Kit
