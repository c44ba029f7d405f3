#pragma once

#include <QString>

#include <functional>

class QFileInfo;

// The caches folder as the system settings show and clear it. Safe on any thread: it touches
// files only.
class SettingsCache
{
public:
    // Size in bytes of an existing file (0 for a folder, a missing path or a link that leads
    // nowhere).
    static qint64 fileSizeAtPath(const QString &path);
    // Total size of every file under the folder, at any depth.
    static qint64 folderSize(const QString &folder);
    // "当前缓存:%lu.00KB" with the whole kilobytes (rounded down).
    static QString sizeText(qint64 bytes);
    // Removes everything inside the folder (the folder itself stays). True when nothing is left.
    static bool clearFolder(const QString &folder);

    // Tests: how one entry is removed (answers whether it went); null restores the real removal.
    using Remover = std::function<bool(const QFileInfo &entry)>;
    static void setRemoverForTesting(Remover remover);
};
