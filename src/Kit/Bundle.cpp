/*
 * Turns the identifier setting into a brand edition and the edition into its section of
 * AppSet.plist, and finds the Resources folder that property lists are read from. A call of
 * appSetValue() first settles the edition through appSet(), editionSection() and
 * bundleIdentifier(), then reads through propertyList(), resourcePath() and resourcesFolder(). The
 * identifier is asked from Settings each time, while the folder found and the parsed lists are
 * kept until setResourcesFolder() drops them. One mutex guards that shared state and is not
 * recursive, so code holding it must not call a method that takes it.
 */
#include "Kit/Bundle.h"

#include "Kit/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QXmlStreamReader>

#include <cstdio>

namespace Kit {

namespace {

const QString kDefaultIdentifier = QStringLiteral("com.tvmmall.b2bappios");

QMutex s_bundleMutex;
QString s_resourcesOverride;
QString s_resourcesFound;
// Keyed by list name without the suffix; a failed read is kept too, as an empty map.
QHash<QString, QVariantMap> s_plistCache;
QSet<QString> s_reportedIdentifiers;

bool isResourcesFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Runs with s_bundleMutex held by resourcesFolder(), so nothing in here may ask Bundle for a path.
QString locateResources()
{
    const QString fromEnv = qEnvironmentVariable("MALL_RESOURCES");
    if (isResourcesFolder(fromEnv))
        return QDir(fromEnv).absolutePath();
    // applicationDirPath() needs an application object; before one exists the search goes straight
    // to the fallback at the end.
    if (QCoreApplication::instance()) {
        const QDir appDir(QCoreApplication::applicationDirPath());
        for (const QString &candidate :
             { QStringLiteral("Resources"), QStringLiteral("../Resources"),
               QStringLiteral("../share/mall/Resources") }) {
            const QString path = appDir.absoluteFilePath(candidate);
            // Settings.json marks the right folder, so an unrelated Resources folder beside the
            // program is passed over.
            if (QFileInfo::exists(path + QStringLiteral("/Settings.json")))
                return QDir::cleanPath(path);
        }
    }
#ifdef MALL_SOURCE_RESOURCES
    return QStringLiteral(MALL_SOURCE_RESOURCES);
#else
    return QDir::current().absoluteFilePath(QStringLiteral("Resources"));
#endif
}

// Recursive reader of one property-list value; the reader stands on its start element.
class PlistReader
{
public:
    explicit PlistReader(QXmlStreamReader &xml)
        : m_xml(xml)
    {
    }

    // Must be entered on a start element and, on success, leaves the reader on the matching end
    // element. The loops in readDict() and readArray() rely on this to find the next sibling.
    bool readValue(QVariant *out, int depth)
    {
        // The top value has depth 0, so depth 64 is still read and 65 refused; this bounds the
        // recursion on the stack.
        if (depth > 64)
            return fail(QStringLiteral("nested too deeply"));
        const QStringView name = m_xml.name();
        if (name == u"dict")
            return readDict(out, depth);
        if (name == u"array")
            return readArray(out, depth);
        if (name == u"string") {
            *out = m_xml.readElementText();
            return ok();
        }
        if (name == u"integer") {
            bool valid = false;
            // Decimal only: "0x1F", an empty element or a number beyond 64 bits clears valid and
            // fails the whole list.
            const qlonglong v = m_xml.readElementText().trimmed().toLongLong(&valid);
            if (!valid)
                return fail(QStringLiteral("bad integer"));
            *out = v;
            return ok();
        }
        if (name == u"real") {
            bool valid = false;
            const double v = m_xml.readElementText().trimmed().toDouble(&valid);
            if (!valid)
                return fail(QStringLiteral("bad real"));
            *out = v;
            return ok();
        }
        if (name == u"true" || name == u"false") {
            *out = (name == u"true");
            // Moves on to the end tag. Without it the enclosing loop would take </true> for its
            // own end and drop the remaining entries.
            m_xml.skipCurrentElement();
            return ok();
        }
        if (name == u"data") {
            *out = QByteArray::fromBase64(m_xml.readElementText().toLatin1());
            return ok();
        }
        // ISO form, as in 2020-01-31T08:00:00Z, where the Z makes the result UTC.
        if (name == u"date") {
            const QDateTime date
                = QDateTime::fromString(m_xml.readElementText().trimmed(), Qt::ISODate);
            if (!date.isValid())
                return fail(QStringLiteral("bad date"));
            *out = date;
            return ok();
        }
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    QString error;

private:
    // readNextStartElement() returns false both at the closing tag and on broken XML; this check
    // tells a finished container from a truncated one. It sets no message, since
    // parsePropertyList() takes that from the reader.
    bool ok() { return !m_xml.hasError(); }
    bool fail(const QString &message)
    {
        error = message;
        return false;
    }

    bool readDict(QVariant *out, int depth)
    {
        QVariantMap map;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"key")
                return fail(
                    QStringLiteral("a dict holds <%1> where a key belongs").arg(m_xml.name()));
            const QString key = m_xml.readElementText();
            // False here means the dict closed right after a key.
            if (!m_xml.readNextStartElement())
                return fail(QStringLiteral("key \"%1\" has no value").arg(key));
            QVariant value;
            if (!readValue(&value, depth + 1))
                return false;
            // A repeated key replaces the earlier value, so the last one wins.
            map.insert(key, value);
        }
        *out = map;
        return ok();
    }

    bool readArray(QVariant *out, int depth)
    {
        QVariantList list;
        while (m_xml.readNextStartElement()) {
            QVariant value;
            if (!readValue(&value, depth + 1))
                return false;
            list.append(value);
        }
        *out = list;
        return ok();
    }

    // Borrowed: the XML reader must outlive this object.
    QXmlStreamReader &m_xml;
};

} // namespace

// A blank or whitespace-only setting counts as unset, so the result is never empty.
QString Bundle::bundleIdentifier()
{
    const QString id = Settings::instance().text(QStringLiteral("bundleId")).trimmed();
    return id.isEmpty() ? kDefaultIdentifier : id;
}

void Bundle::setBundleIdentifier(const QString &identifier)
{
    Settings::instance().setValue(QStringLiteral("bundleId"), identifier);
}

// Compares the whole text, case included; a prefix such as "com.tvmmall" gives None.
Bundle::Edition Bundle::editionForIdentifier(const QString &identifier)
{
    if (identifier == u"com.tvmmall.b2bappios" || identifier == u"com.tvmmall.b2biapp")
        return Edition::Tovima;
    if (identifier == u"com.corvanti.lunebra")
        return Edition::Lunebra;
    if (identifier == u"com.q7r2.b2bappios" || identifier == u"com.q7r2.b2bapp")
        return Edition::Q7R2;
    if (identifier == u"com.velharbaby.b2bappios")
        return Edition::Velhar;
    return Edition::None;
}

Bundle::Edition Bundle::edition()
{
    const QString id = bundleIdentifier();
    const Edition e = editionForIdentifier(id);
    if (e == Edition::None) {
        // Taken after bundleIdentifier() has returned, to guard the set of identifiers already
        // reported. Every edition lookup passes here, so without the set the message would repeat
        // on each one.
        QMutexLocker locker(&s_bundleMutex);
        if (!s_reportedIdentifiers.contains(id)) {
            s_reportedIdentifiers.insert(id);
            std::fprintf(stderr,
                         "Bundle: identifier \"%s\" belongs to no edition; edition values are "
                         "empty\n",
                         qPrintable(id));
        }
    }
    return e;
}

QString Bundle::sectionForEdition(Edition edition)
{
    switch (edition) {
    case Edition::Tovima:
        return QStringLiteral("TVMSet");
    case Edition::Lunebra:
        return QStringLiteral("LNBSet");
    case Edition::Q7R2:
        return QStringLiteral("Q7R2Set");
    case Edition::Velhar:
        return QStringLiteral("VELHARSet");
    case Edition::None:
        break;
    }
    return {};
}

QString Bundle::editionSection()
{
    return sectionForEdition(edition());
}

QString Bundle::editionName()
{
    switch (edition()) {
    case Edition::Tovima:
        return QStringLiteral("Tovima");
    case Edition::Lunebra:
        return QStringLiteral("Lunebra");
    case Edition::Q7R2:
        return QStringLiteral("Q7R2");
    case Edition::Velhar:
        return QStringLiteral("Velhar");
    case Edition::None:
        break;
    }
    return {};
}

// Reads the first value inside <plist>, which must be a dict. On success *error is left untouched,
// so a caller should pass an empty text and may take a non-empty one as failure, as propertyList()
// does.
QVariantMap Bundle::parsePropertyList(const QByteArray &xml, QString *error)
{
    QXmlStreamReader reader(xml);
    PlistReader plist(reader);
    QVariant root;
    bool good = false;
    if (reader.readNextStartElement() && reader.name() == u"plist") {
        if (reader.readNextStartElement())
            good = plist.readValue(&root, 0);
        else
            plist.error = QStringLiteral("empty plist");
    } else {
        plist.error = QStringLiteral("no <plist> element");
    }
    if (good && root.typeId() != QMetaType::QVariantMap) {
        good = false;
        plist.error = QStringLiteral("the top value is not a dict");
    }
    // Comes last so that the parser's own message replaces the general one: empty input first
    // gives "no <plist> element", then the reader's error about the premature end.
    if (reader.hasError()) {
        good = false;
        plist.error = reader.errorString();
    }
    if (!good) {
        if (error)
            *error = plist.error;
        return {};
    }
    return root.toMap();
}

QVariantMap Bundle::propertyList(const QString &name)
{
    {
        // Held just for the lookup. resourcePath() below takes the same mutex through
        // resourcesFolder(), so keeping it locked would deadlock.
        QMutexLocker locker(&s_bundleMutex);
        const auto it = s_plistCache.constFind(name);
        if (it != s_plistCache.cend())
            return it.value();
    }
    const QString path = resourcePath(name + QStringLiteral(".plist"));
    QVariantMap result;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Bundle: property list \"%s\" not found (%s)\n", qPrintable(name),
                     qPrintable(path));
    } else {
        QString error;
        result = parsePropertyList(file.readAll(), &error);
        if (!error.isEmpty())
            std::fprintf(stderr, "Bundle: property list %s is malformed: %s\n", qPrintable(path),
                         qPrintable(error));
    }
    QMutexLocker locker(&s_bundleMutex);
    // Failures are stored as well, so a missing file is reported once and not opened again until
    // the cache is cleared. Two threads may both parse the same list; the later insert replaces
    // the earlier.
    s_plistCache.insert(name, result);
    return result;
}

QVariantMap Bundle::appSet()
{
    const QString section = editionSection();
    // Without an edition AppSet.plist is not even opened.
    if (section.isEmpty())
        return {};
    return propertyList(QStringLiteral("AppSet")).value(section).toMap();
}

QString Bundle::appSetValue(const QString &key)
{
    // Numbers come back as text; a missing key, a dict or an array gives an empty text.
    return appSet().value(key).toString();
}

QString Bundle::resourcesFolder()
{
    QMutexLocker locker(&s_bundleMutex);
    if (!s_resourcesOverride.isEmpty())
        return s_resourcesOverride;
    // Searched once; later changes to the environment variable go unnoticed until
    // setResourcesFolder() is called.
    if (s_resourcesFound.isEmpty())
        s_resourcesFound = locateResources();
    return s_resourcesFound;
}

void Bundle::setResourcesFolder(const QString &folder)
{
    QMutexLocker locker(&s_bundleMutex);
    s_resourcesOverride = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    s_resourcesFound.clear();
    // The cached lists came from the previous folder, and their keys do not say which.
    s_plistCache.clear();
}

QString Bundle::resourcePath(const QString &relative)
{
    const QString base = QDir::cleanPath(resourcesFolder());
    if (QDir::isAbsolutePath(relative))
        return {};
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + relative);
    // The slash belongs to the test: with base /a/Resources, "../ResourcesOld/x" becomes
    // /a/ResourcesOld/x, which begins with the base text but not with the base and a slash. An
    // empty relative path cleans to the base itself and is refused too.
    if (!path.startsWith(base + QLatin1Char('/')))
        return {};
    return path;
}

QString Bundle::shortVersion()
{
    return Settings::instance().text(QStringLiteral("shortVersion"));
}

QString Bundle::buildVersion()
{
    return Settings::instance().text(QStringLiteral("buildVersion"));
}

} // namespace Kit
