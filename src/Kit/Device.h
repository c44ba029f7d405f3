#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace Kit {

// What the application knows of the device it runs on.
class Device
{
public:
    // The kinds of network the phone reports, with the numbers the usage log sends.
    enum NetworkKind {
        None = 0,
        Mobile2G = 1,
        Mobile3G = 2,
        Mobile4G = 3,
        MobileLTE = 4,
        Wifi = 5
    };
    static constexpr NetworkKind Mobile = Mobile4G;

    // The hardware identifier (the machine field of uname, "x86_64" here; "iPhone7,2" on a
    // phone); the "deviceMachine" setting overrides it.
    static QString machineIdentifier();
    // The model text: the "deviceModel" setting, else the hardware identifier.
    static QString model();
    // The system version text: the "systemVersion" setting, else the running system's.
    static QString systemVersion();
    static QSizeF screenSize();

    // Order: a test override, the "networkKind" setting ("none", "2g", "3g", "4g", "lte",
    // "wifi", "mobile"), then Qt's network information (a cable or Wi-Fi counts as Wi-Fi, a
    // cellular link as 4G, offline as none; unknown as Wi-Fi).
    static NetworkKind networkKind();
    static void setNetworkKindOverride(std::optional<NetworkKind> kind);
    // Loading the system's network information costs milliseconds on this thread. A start
    // holds it while its first requests travel (the network counts as unknown, reachable,
    // meanwhile); the release loads it at once if it was asked for while held.
    static void holdNetworkInformation();
    static void releaseNetworkInformation();
    static std::optional<NetworkKind> networkKindFromText(const QString &text);

    // The cellular carrier's name: the "carrierName" setting; empty means no carrier.
    static QString carrierName();

    // The device's identity: a UUID text of 36 upper-case characters kept in the keychain
    // item "uuid", made on first use. Without a secret service it survives restarts in the
    // user defaults (it is no secret).
    static QString deviceUUID();
};

} // namespace Kit
