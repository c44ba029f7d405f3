#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Class-level helpers on files and folders (paths are full paths).
class FileManager
{
public:
    FileManager() = delete;

    static bool fileExistsAtPath(const QString &path);
    // The application's documents folder (created when missing).
    static QString getExecuteDocumentsPath();
    // Creates the folder when missing (its parent must exist); true when it exists afterwards.
    static bool createDirectoryWithPath(const QString &path);
    // Removes a file, or a folder with everything in it.
    static bool removeFileAtPath(const QString &path);
    // Removes every entry of the folder created 20 days ago or earlier; the names of the
    // removed subfolders.
    static QStringList removeBeforeAtPath(const QString &folder);
    // Copies a file or a folder (with its contents) to a new path that must not exist yet.
    static bool copyDir(const QString &from, const QString &to);
    // Moves a file or folder to a new path.
    static bool moveDir(const QString &from, const QString &to);
    static bool renameFileName(const QString &from, const QString &to);
    // The names of a folder's entries.
    static QStringList subPathOfDirrectory(const QString &folder);
    // The names of a folder's subfolders; nothing when the folder cannot be read.
    static std::optional<QStringList> getDirSubDir(const QString &folder);
    static QStringList getDirSubFiles(const QString &folder);
    static QStringList getDirSubFilesFullName(const QString &folder);
    // The regular files of a folder whose names contain ".sqllite".
    static QStringList getAllDataBaseFiles(const QString &folder);
    // The last component of a path; a null text for no path.
    static QString getFileName(const QString &path);
    static QByteArray readFileContent(const QString &path);
    // Creates or replaces the file with the bytes (atomically).
    static bool saveToDirectory(const QString &path, const QByteArray &data);
    // Size in mebibytes; 0 when the file cannot be read.
    static double getFileSize(const QString &path);
    // Creation date; the last change where the file system keeps no creation date; invalid
    // when the file does not exist.
    static QDateTime getCreationDate(const QString &path);
    // All files below the folder whose names do not begin with ".", in whole mebibytes.
    static qint64 getDirSize(const QString &folder);
};
