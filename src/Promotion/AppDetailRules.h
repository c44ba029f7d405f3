#pragma once

#include <QString>
#include <QStringList>

// What the app-promotion detail page reads from a task record.
namespace AppDetailRules {

inline constexpr int maxScreenshots = 4;

// The screenshot file names of the JSON text `imgs` (an object whose "img" is a list of
// names), the first four at most; none for a text that is not such an object.
QStringList screenshotNames(const QString &imgs);
// An image's address: the record's prefix followed by the file name; empty without a name.
QString imageAddress(const QString &prefix, const QString &fileName);

} // namespace AppDetailRules
