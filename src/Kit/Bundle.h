#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace Kit {

// The application bundle: its identifier (which selects the brand edition), versions,
// resources and property lists. Resources live in the Resources folder, found through the
// environment variable MALL_RESOURCES, next to the program, or in the source tree.
class Bundle
{
public:
    enum class Edition { None, Tovima, Lunebra, Q7R2, Velhar };

    // The "bundleId" setting (option --bundle-id); "com.tvmmall.b2bappios" when unset.
    static QString bundleIdentifier();
    // Changes the "bundleId" setting for the rest of the run.
    static void setBundleIdentifier(const QString &identifier);

    // Editions are compared in the order Tovima, Lunebra, Q7R2, Velhar; an identifier of no
    // edition selects none (and says so once on stderr).
    static Edition edition();
    static Edition editionForIdentifier(const QString &identifier);
    // Every identifier that selects an edition, the default first, in the order above.
    struct EditionIdentifier
    {
        QString identifier;
        Edition edition;
    };
    static const QList<EditionIdentifier> &editionIdentifiers();
    // "TVMSet", "LNBSet", "Q7R2Set", "VELHARSet"; empty without an edition.
    static QString editionSection();
    static QString sectionForEdition(Edition edition);
    // "Tovima", "Lunebra", "Q7R2", "Velhar"; empty without an edition.
    static QString editionName();
    static QString nameForEdition(Edition edition);

    // A property list of the bundle by name ("AppSet", "PushConfig"), read from
    // Resources/<name>.plist. A missing or malformed file gives an empty map and a message on
    // stderr. Results are cached.
    static QVariantMap propertyList(const QString &name);
    // The edition's section of "AppSet" and one text of it ("SecrectKey", "UMAppId", ...);
    // empty without an edition.
    static QVariantMap appSet();
    static QString appSetValue(const QString &key);

    // Parses an XML property list; on failure returns an empty map and sets *error.
    static QVariantMap parsePropertyList(const QByteArray &xml, QString *error = nullptr);

    // The absolute path of a file under Resources/ (it may not exist). A relative path that
    // would leave the folder gives an empty text.
    static QString resourcePath(const QString &relative);
    static QString resourcesFolder();
    // Points the bundle at another Resources folder (tests); an empty text locates it again.
    // Clears the property-list cache.
    static void setResourcesFolder(const QString &folder);

    // "CFBundleShortVersionString" and "CFBundleVersion": the settings "shortVersion" and
    // "buildVersion".
    static QString shortVersion();
    static QString buildVersion();
};

} // namespace Kit
