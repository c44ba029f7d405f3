/*
 * Builds resource paths under one root folder and picks the image folder that belongs to the
 * current bundle identifier. The identifier is shared by the whole process, and paths are worked
 * out on each call, so a change applies to later lookups and not to paths already handed out.
 */
#include "Kit/ResourceLocator.h"

#include <QDir>
#include <QFileInfo>

namespace Kit {

static QString s_bundleIdentifier = QStringLiteral("com.tvmmall.b2bappios");

static QString resourcesRoot()
{
    const QString env = qEnvironmentVariable("MALL_RESOURCES");
    if (!env.isEmpty())
        return env;
#ifdef MALL_SOURCE_DIR
    return QStringLiteral(MALL_SOURCE_DIR "/Resources");
#else
    return QDir::currentPath() + QStringLiteral("/Resources");
#endif
}

QString ResourceLocator::path(const QString &relative)
{
    // QDir::filePath() returns an absolute argument unchanged, so the root applies to relative
    // paths.
    return QDir(resourcesRoot()).filePath(relative);
}

QString ResourceLocator::editionFolder(const QString &id)
{
    if (id == QLatin1String("com.tvmmall.b2bappios") || id == QLatin1String("com.tvmmall.b2biapp"))
        return QStringLiteral("Tovima");
    if (id == QLatin1String("com.corvanti.lunebra"))
        return QStringLiteral("Lunebra");
    if (id == QLatin1String("com.q7r2.b2bappios") || id == QLatin1String("com.q7r2.b2bapp"))
        return QStringLiteral("Q7R2");
    if (id == QLatin1String("com.velharbaby.b2bappios"))
        return QStringLiteral("Velhar");
    return QString();
}

QString ResourceLocator::editionImagesPath()
{
    const QString folder = editionFolder(bundleIdentifier());
    // An unknown identifier gives an empty path here, since joining an empty folder name would
    // yield the resources root itself.
    return folder.isEmpty() ? QString() : path(folder);
}

QString ResourceLocator::bundleIdentifier() { return s_bundleIdentifier; }
void ResourceLocator::setBundleIdentifier(const QString &identifier)
{
    s_bundleIdentifier = identifier;
}

} // namespace Kit
