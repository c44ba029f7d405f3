/*
 * Stateless helpers that query, list, copy, move, delete, read and write files through Qt's file
 * classes and report failure by their return value. Listings that need a filter go through
 * entriesOf(), which sets the rules for hidden entries and sorting in one place. Copying goes
 * through copyRecursively(), which moveDir() also falls back on when a plain rename fails. The
 * 20-day cleanup joins the listing, the date lookup and the removal.
 */
#include "DataBase/FileManager.h"

#include "Kit/Clock.h"
#include "Kit/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 kKeepSeconds = 1728000; // 20 days
constexpr double kMebibyte = 1024.0 * 1024.0;

// Works depth first: a file is copied directly, a folder is made at the target and then filled by
// a call for each entry. The first failure ends the whole copy, and what was copied by then stays
// at the target.
bool copyRecursively(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.exists() || QFileInfo::exists(to))
        return false;
    if (!source.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkdir(to))
        return false;
    const QDir dir(from);
    // Hidden and System keep dot files and special entries in the copy. Without NoDotAndDotDot the
    // recursion would enter the folder itself and its parent.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!copyRecursively(entry.filePath(), to + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
}

// QDir::System is not added here, so a caller that also wants broken links must pass it, as
// removeBeforeAtPath() does.
QFileInfoList entriesOf(const QString &folder, QDir::Filters filters)
{
    return QDir(folder).entryInfoList(filters | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

bool FileManager::fileExistsAtPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString FileManager::getExecuteDocumentsPath()
{
    return Kit::Paths::documentsFolder();
}

bool FileManager::createDirectoryWithPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The answer is read from the disk again after mkdir(), so a folder that another process made
    // meanwhile counts as success, and a plain file of that name gives false.
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

bool FileManager::removeFileAtPath(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone looks missing; the isSymLink() test
    // still lets it be removed.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return false;
    // A link to a folder is removed as a link. Calling removeRecursively() through it would empty
    // the folder it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QStringList FileManager::removeBeforeAtPath(const QString &folder)
{
    QStringList removedFolders;
    const QDateTime limit = Kit::Clock::now().addSecs(-kKeepSeconds);
    for (const QFileInfo &entry : entriesOf(folder, QDir::AllEntries | QDir::System)) {
        const QDateTime created = getCreationDate(entry.filePath());
        // An entry without a usable date is kept. One dated exactly at the limit is removed.
        if (!created.isValid() || created > limit)
            continue;
        // The kind is noted before the removal, while the entry is still there to ask. Files are
        // removed too but not reported.
        const bool isFolder = entry.isDir() && !entry.isSymLink();
        if (removeFileAtPath(entry.filePath()) && isFolder)
            removedFolders << entry.fileName();
    }
    return removedFolders;
}

bool FileManager::copyDir(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    return copyRecursively(from, to);
}

bool FileManager::moveDir(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from) || QFileInfo::exists(to))
        return false;
    if (QDir().rename(from, to))
        return true;
    // Another file system: copy, then remove the original.
    if (!copyRecursively(from, to))
        return false;
    // Reached only after a complete copy, so a failed copy leaves the original in place.
    return removeFileAtPath(from);
}

bool FileManager::renameFileName(const QString &from, const QString &to)
{
    return moveDir(from, to);
}

QStringList FileManager::subPathOfDirrectory(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<QStringList> FileManager::getDirSubDir(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QStringList names;
    for (const QFileInfo &entry : entriesOf(folder, QDir::Dirs))
        names << entry.fileName();
    return names;
}

QStringList FileManager::getDirSubFiles(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &entry : entriesOf(folder, QDir::Files))
        names << entry.fileName();
    return names;
}

QStringList FileManager::getDirSubFilesFullName(const QString &folder)
{
    QStringList paths;
    for (const QFileInfo &entry : entriesOf(folder, QDir::Files))
        paths << entry.absoluteFilePath();
    return paths;
}

QStringList FileManager::getAllDataBaseFiles(const QString &folder)
{
    QStringList names;
    for (const QString &name : getDirSubFiles(folder)) {
        // A match anywhere in the name counts, so "123.sqllite-wal" is listed beside
        // "123.sqllite".
        if (name.contains(QLatin1String(".sqllite")))
            names << name;
    }
    return names;
}

QString FileManager::getFileName(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).fileName();
}

QByteArray FileManager::readFileContent(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool FileManager::saveToDirectory(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return false;
    // The bytes go to a temporary file that replaces the target only in commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

double FileManager::getFileSize(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return 0;
    return double(info.size()) / kMebibyte;
}

QDateTime FileManager::getCreationDate(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QDateTime();
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

qint64 FileManager::getDirSize(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Only the file's own name is tested: "a.txt" inside a folder ".cache" still counts.
        if (!it.fileName().startsWith(QLatin1Char('.')))
            bytes += it.fileInfo().size();
    }
    // The division comes after the sum, so three files of 0.5 MiB give 1, not 0.
    return bytes / (1024 * 1024);
}
