/*
 * Builds one table of settings in layers and guards it with a read-write lock. loadLocked starts
 * from the file, lays the environment over it and then the options found by parseOptions, so later
 * layers win on the same key. typedLike converts each override to the type the table already holds
 * for its key. Readers share the lock, while loading and setValue take it exclusively.
 */
#include "Kit/Settings.h"

#include "Kit/Bundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUrl>

#include <cstdio>

namespace Kit {

namespace {

// An override from the environment or the command line is text; give it the type the file
// declares for that key, so that a boolean stays a boolean.
QVariant typedLike(const QString &text, const QVariant &declared)
{
    // Text that does not fit the declared type is returned unchanged, as is text for an undeclared
    // key: for a boolean, "off" gives false but "maybe" stays "maybe".
    switch (declared.typeId()) {
    case QMetaType::Bool: {
        const QString t = text.trimmed().toLower();
        if (t == u"true" || t == u"1" || t == u"yes" || t == u"on")
            return true;
        if (t == u"false" || t == u"0" || t == u"no" || t == u"off")
            return false;
        return text;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        bool ok = false;
        // Whole numbers are tried first, so "12" becomes an integer even where a decimal is
        // declared, and large integers keep all their digits; "2.5" falls through to the decimal.
        const qlonglong whole = text.trimmed().toLongLong(&ok);
        if (ok)
            return whole;
        const double d = text.trimmed().toDouble(&ok);
        return ok ? QVariant(d) : QVariant(text);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList: {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError)
            return doc.toVariant();
        return text;
    }
    default:
        return text;
    }
}

// "--x" and "-Key" start options; "-5" is a value.
bool looksLikeOption(const QString &arg)
{
    // A lone "-" counts as a value too.
    return arg.startsWith(u"--") || (arg.size() > 1 && arg[0] == u'-' && arg[1].isLetter());
}

// An unreadable or malformed file yields an empty map, so loading goes on with the environment and
// the options.
QVariantMap readSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Settings: cannot read %s; using built-in fall-backs only\n",
                     qPrintable(path));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        std::fprintf(stderr, "Settings: %s is not a JSON object (%s); ignored\n", qPrintable(path),
                     qPrintable(error.errorString()));
        return {};
    }
    return doc.object().toVariantMap();
}

} // namespace

Settings &Settings::instance()
{
    static Settings settings;
    {
        // This lock must be released before the write lock is requested, or the thread would wait
        // for itself.
        QReadLocker locker(&settings.m_lock);
        if (settings.m_loaded)
            return settings;
    }
    QWriteLocker locker(&settings.m_lock);
    // Another thread may have loaded the settings between the two locks, hence the second test.
    if (!settings.m_loaded)
        settings.loadLocked(QCoreApplication::instance() ? QCoreApplication::arguments()
                                                         : QStringList());
    return settings;
}

void Settings::load(const QStringList &arguments)
{
    QWriteLocker locker(&m_lock);
    loadLocked(arguments);
}

void Settings::reset()
{
    QWriteLocker locker(&m_lock);
    // The argument refers to m_arguments itself; loadLocked then assigns the list to itself, which
    // changes nothing.
    loadLocked(m_arguments);
}

// The caller must hold the write lock. The lock is not recursive, so this method reads m_values
// directly; calling value() here would deadlock.
void Settings::loadLocked(const QStringList &arguments)
{
    m_loaded = true;
    m_arguments = arguments;
    m_values = readSettingsFile(Bundle::resourcePath(QStringLiteral("Settings.json")));

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString prefix = QStringLiteral("MALL_");
    for (const QString &name : env.keys()) {
        if (!name.startsWith(prefix) || name.size() == prefix.size())
            continue;
        const QString key = keyForEnvironmentName(name.mid(prefix.size()));
        m_values.insert(key, typedLike(env.value(name), m_values.value(key)));
    }

    const QVariantMap options = parseOptions(arguments);
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        m_values.insert(it.key(), typedLike(it.value().toString(), m_values.value(it.key())));

    // The host whose reachability is tested defaults to the services' host.
    const QString publicHost = QStringLiteral("publicHost");
    // Runs after the overrides, so an overridden servicesUrl supplies the host. An empty
    // publicHost counts as not given. A later setValue() on servicesUrl does not update it.
    if (m_values.value(publicHost).toString().isEmpty()) {
        const QString host = QUrl(m_values.value(QStringLiteral("servicesUrl")).toString()).host();
        if (!host.isEmpty())
            m_values.insert(publicHost, host);
    }
}

QVariant Settings::value(const QString &key, const QVariant &fallback) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_values.constFind(key);
    // The fallback serves only a key that is absent; a key present with a null value returns that
    // null.
    return it == m_values.cend() ? fallback : it.value();
}

QString Settings::text(const QString &key) const
{
    return value(key).toString();
}

bool Settings::contains(const QString &key) const
{
    QReadLocker locker(&m_lock);
    return m_values.contains(key);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    QWriteLocker locker(&m_lock);
    // An invalid value removes the key, so value() gives the caller's fallback again until the
    // next load.
    if (value.isValid())
        m_values.insert(key, value);
    else
        m_values.remove(key);
}

QVariant Settings::editionValue(const QString &key) const
{
    const QString section = Bundle::editionSection();
    if (section.isEmpty())
        return {};
    // A setting that is not an object converts to an empty map, so the result is an invalid value.
    return value(key).toMap().value(section);
}

QStringList Settings::arguments() const
{
    QReadLocker locker(&m_lock);
    return m_arguments;
}

QVariantMap Settings::allValues() const
{
    QReadLocker locker(&m_lock);
    return m_values;
}

QString Settings::keyForEnvironmentName(const QString &name)
{
    QString key;
    bool upperNext = false;
    for (const QChar c : name) {
        if (c == u'_') {
            // An underscore is dropped and raises the next letter, except at the start, where
            // there is no word before it. In "SERVICES_URL" the U stays upper case and the other
            // letters are lowered.
            upperNext = !key.isEmpty();
            continue;
        }
        key += upperNext ? c.toUpper() : c.toLower();
        upperNext = false;
    }
    return key;
}

QString Settings::keyForOptionName(const QString &name)
{
    QString key;
    bool upperNext = false;
    for (const QChar c : name) {
        if (c == u'-' || c == u'_') {
            upperNext = !key.isEmpty();
            continue;
        }
        // Case is kept here, unlike in environment names, so "servicesUrl" and "services-url" give
        // the same key.
        key += upperNext ? c.toUpper() : c;
        upperNext = false;
    }
    return key;
}

QVariantMap Settings::parseOptions(const QStringList &arguments)
{
    QVariantMap options;
    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Arguments without two leading dashes are skipped, as is a bare "--".
        if (!arg.startsWith(u"--") || arg.size() == 2)
            continue;
        const QString body = arg.mid(2);
        const qsizetype eq = body.indexOf(u'=');
        // Only the first equals sign splits, so "--url=a?b=c" keeps "a?b=c" as its value.
        if (eq > 0) {
            options.insert(keyForOptionName(body.left(eq)), body.mid(eq + 1));
        } else if (i + 1 < arguments.size() && !looksLikeOption(arguments.at(i + 1))) {
            // The next argument is taken as the value and skipped: "--count -5" gives "-5", while
            // in "--verbose --count 5" verbose becomes "true".
            options.insert(keyForOptionName(body), arguments.at(i + 1));
            ++i;
        } else {
            options.insert(keyForOptionName(body), QStringLiteral("true"));
        }
    }
    return options;
}

} // namespace Kit
