#pragma once

#include <QReadWriteLock>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace Kit {

// Every value the application calls "a setting" (service addresses, guest account, outside
// client keys, hosts). Read from Resources/Settings.json, then overridden by environment
// variables (MALL_SERVICES_URL sets "servicesUrl": MALL_ + the key in upper snake case), then
// by command-line options ("--services-url value", "--servicesUrl=value"), then by setValue().
// "publicHost", when not given, is the host of "servicesUrl".
class Settings
{
public:
    // Loaded lazily from the file, the environment and the application's arguments on first use.
    static Settings &instance();

    // (Re)loads file, environment and these command-line arguments; drops setValue() overrides.
    void load(const QStringList &arguments);
    // Loads again with the arguments of the last load(): the state a fresh process would have.
    void reset();

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    QString text(const QString &key) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // A setting that holds one value per edition: an object keyed by the edition's section of
    // "AppSet" ("TVMSet", "LNBSet", "Q7R2Set", "VELHARSet"); empty for an unknown edition.
    QVariant editionValue(const QString &key) const;

    QStringList arguments() const;
    QVariantMap allValues() const;

    // Name mapping used for the environment and the command line.
    static QString keyForEnvironmentName(const QString &name); // "SERVICES_URL" -> "servicesUrl"
    static QString keyForOptionName(const QString &name); // "bundle-id" -> "bundleId"
    // The options of a command line: "--key value", "--key=value", a lone "--flag" is "true".
    static QVariantMap parseOptions(const QStringList &arguments);

private:
    Settings() = default;
    void loadLocked(const QStringList &arguments);

    mutable QReadWriteLock m_lock;
    QVariantMap m_values;
    QStringList m_arguments;
    bool m_loaded = false;
};

} // namespace Kit
