/*
 * Measures and empties a folder on disk. Sizes are summed file by file without following links,
 * and clearing removes entries one at a time through a single function that a test can replace.
 * The replacement is shared by the whole process and guarded by a mutex.
 */
#include "Account/SettingsCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>

namespace {

QMutex removerLock;
SettingsCache::Remover testRemover;

bool removeEntry(const QFileInfo &entry)
{
    {
        // The lock is held while the test remover runs, so that remover must not call
        // setRemoverForTesting(), which would deadlock.
        QMutexLocker locker(&removerLock);
        if (testRemover)
            return testRemover(entry);
    }
    // isDir() is also true for a link to a folder; such a link is removed as a file, leaving its
    // target's contents alone.
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

} // namespace

void SettingsCache::setRemoverForTesting(Remover remover)
{
    QMutexLocker locker(&removerLock);
    testRemover = std::move(remover);
}

qint64 SettingsCache::fileSizeAtPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isSymLink())
        return 0;
    return info.size();
}

qint64 SettingsCache::folderSize(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += fileSizeAtPath(it.next());
    return total;
}

QString SettingsCache::sizeText(qint64 bytes)
{
    // The ".00" is fixed text: 2047 bytes give "1.00KB", and a negative size counts as 0.
    return QStringLiteral("当前缓存:%1.00KB").arg(qMax<qint64>(0, bytes) / 1024);
}

bool SettingsCache::clearFolder(const QString &folder)
{
    // An empty path would make QDir mean the current working directory, whose contents would then
    // be removed.
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return true;
    // The entries are listed first, then removed; a failure does not stop the others.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        removeEntry(entry);
    // Success is judged by listing the folder again, not by the single removals.
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .isEmpty();
}
