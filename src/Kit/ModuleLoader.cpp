#include "Kit/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <dlfcn.h>
#include <memory>

namespace Kit {

namespace {

// The folder this library was loaded from: the modules lie beside it, in the build's lib
// folder for the program and the tests alike.
QString libraryFolder()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib");
}

// One library object per module for the whole process (main thread only).
QLibrary &library(const QString &fileName)
{
    static QHash<QString, std::shared_ptr<QLibrary>> libraries;
    auto &entry = libraries[fileName];
    if (!entry)
        entry = std::make_shared<QLibrary>(QDir(libraryFolder()).filePath(fileName));
    return *entry;
}

} // namespace

QFunctionPointer ModuleLoader::resolve(const QString &fileName, const char *symbol, const char *what)
{
    QLibrary &module = library(fileName);
    if (!module.isLoaded() && !module.load()) {
        qWarning("%s: %s", what, qPrintable(module.errorString()));
        return nullptr;
    }
    return module.resolve(symbol);
}

bool ModuleLoader::isLoaded(const QString &fileName)
{
    return library(fileName).isLoaded();
}

} // namespace Kit
