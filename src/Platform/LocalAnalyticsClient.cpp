/*
 * Appends each analytics entry as a line of compact JSON to a log per client name, opening the
 * file anew for each entry.
 */
#include "Platform/LocalAnalyticsClient.h"

#include "Kit/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace Platform {

LocalAnalyticsClient::LocalAnalyticsClient(const QString &name, QObject *parent)
    : AnalyticsClient(name, parent)
{
}

QString LocalAnalyticsClient::logPath() const
{
    return Kit::Paths::cachesFolder() + QStringLiteral("/analytics-") + name() + QStringLiteral(".log");
}

void LocalAnalyticsClient::record(const QVariantMap &entry)
{
    const QString path = logPath();
    // Checked before writing, so the last entry may pass the limit. A missing file has size 0.
    if (QFileInfo(path).size() > maxLogBytes) {
        // QFile::rename() does not overwrite, so the older log must go first.
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile file(path);
    // A log that cannot be written loses the entry; analytics never disturb the application.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QJsonDocument(QJsonObject::fromVariantMap(entry)).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace Platform
