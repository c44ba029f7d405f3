#pragma once

#include "sandbox/HttpResponse.h"

#include <QString>
#include <memory>

namespace Sandbox {

class Store;
class Pictures;

// The plain-HTTP side: the web pages of data/web, the seeded images of data/images, the drawn
// pictures of the catalogue (/pictures/...) and the images uploaded during the run (/uploads/<name>). Names are plain file names; nothing outside
// these folders can be reached.
class StaticFiles
{
public:
    StaticFiles(const QString &dataDir, Store &store);
    ~StaticFiles();

    HttpResponse get(const QString &path) const;
    static QByteArray contentTypeFor(const QString &name);

private:
    HttpResponse file(const QString &folder, const QString &name) const;
    static HttpResponse notFound();

    QString m_dataDir;
    Store &m_store;
    std::unique_ptr<Pictures> m_pictures; // draws as it is asked: changes behind a const get
};

} // namespace Sandbox
