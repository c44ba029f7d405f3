/*
 * Builds the folder paths on one another: base, then the bundle's folder, then Documents or
 * Caches. The base is chosen on each call from the override, the setting, then the platform's
 * location, so a new override takes effect at the next call. baseFolder() itself creates nothing;
 * dataFolder() creates the base along with its own folder.
 */
#include "Kit/Paths.h"

#include "Kit/Bundle.h"
#include "Kit/Settings.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace Kit {

namespace {

QMutex s_mutex;
QString s_override;

QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

// A bundle identifier as one folder name, whatever it holds.
QString folderName(const QString &identifier)
{
    QString name;
    for (const QChar c : identifier)
        name += (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_') ? c : QChar(u'_');
    // Either dotted name would lead to the base folder or its parent instead of a folder of its
    // own.
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("unnamed");
    return name;
}

} // namespace

QString Paths::baseFolder()
{
    {
        QMutexLocker locker(&s_mutex);
        if (!s_override.isEmpty())
            return s_override;
    }
    const QString configured = Settings::instance().text(QStringLiteral("dataFolder"));
    if (!configured.isEmpty())
        return QDir(configured).absolutePath();
    QString standard = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (standard.isEmpty())
        standard = QDir::home().absoluteFilePath(QStringLiteral(".mall"));
    return standard;
}

QString Paths::dataFolder()
{
    return ensured(baseFolder() + QLatin1Char('/') + folderName(Bundle::bundleIdentifier()));
}

QString Paths::documentsFolder()
{
    return ensured(dataFolder() + QStringLiteral("/Documents"));
}

QString Paths::cachesFolder()
{
    return ensured(dataFolder() + QStringLiteral("/Caches"));
}

QString Paths::documentPath(const QString &fileName)
{
    return documentsFolder() + QLatin1Char('/') + fileName;
}

void Paths::setBaseFolder(const QString &folder)
{
    QMutexLocker locker(&s_mutex);
    // An empty text stays empty, meaning no override; QDir would turn it into the current folder.
    s_override = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

} // namespace Kit
