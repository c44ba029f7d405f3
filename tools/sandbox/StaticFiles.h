#pragma once

#include "sandbox/HttpResponse.h"

#include <QString>

namespace Sandbox {

class Store;

// The plain-HTTP side: the web pages of data/web, the seeded images of data/images and the
// images uploaded during the run (/uploads/<name>). Names are plain file names; nothing outside
// these folders can be reached.
class StaticFiles
{
public:
    StaticFiles(const QString &dataDir, Store &store);

    HttpResponse get(const QString &path) const;
    static QByteArray contentTypeFor(const QString &name);

private:
    HttpResponse file(const QString &folder, const QString &name) const;
    static HttpResponse notFound();

    QString m_dataDir;
    Store &m_store;
};

} // namespace Sandbox
