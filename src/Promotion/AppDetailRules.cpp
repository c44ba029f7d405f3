/*
 * Reads screenshot names from JSON text and joins image addresses, answering unusable input with
 * an empty result.
 */
#include "Promotion/AppDetailRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AppDetailRules {

QStringList screenshotNames(const QString &imgs)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(imgs.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonValue list = document.object().value(QStringLiteral("img"));
    if (!list.isArray())
        return {};
    QStringList names;
    for (const QJsonValue &name : list.toArray()) {
        // Counts accepted names, so entries that are not strings are skipped without using up a
        // place.
        if (names.size() == maxScreenshots)
            break;
        if (name.isString())
            names.append(name.toString());
    }
    return names;
}

QString imageAddress(const QString &prefix, const QString &fileName)
{
    // Without this check the bare prefix would pass for an image address.
    if (fileName.isEmpty())
        return {};
    return prefix + fileName;
}

} // namespace AppDetailRules
