#pragma once

#include <QString>

namespace Kit {

// The application's folders, one set per bundle identifier (each edition is its own
// application with its own data, as on the phone):
//   <base>/<bundle identifier>/            the user defaults file
//   <base>/<bundle identifier>/Documents/  documents (the local database, activity logs)
//   <base>/<bundle identifier>/Caches/     caches (images, web cache)
// <base> is the user's data folder (QStandardPaths::AppDataLocation), the "dataFolder"
// setting when given, or a folder set by a test. Folders are created when asked for.
class Paths
{
public:
    static QString baseFolder();
    static QString dataFolder();
    static QString documentsFolder();
    static QString cachesFolder();
    // A path inside the documents folder (the file need not exist).
    static QString documentPath(const QString &fileName);

    // Tests: put every folder under `folder`; an empty text goes back to the normal place.
    static void setBaseFolder(const QString &folder);
};

} // namespace Kit
