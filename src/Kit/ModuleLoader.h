#pragma once

#include <QFunctionPointer>
#include <QString>

namespace Kit {

// Modules of the kit that large parts of Qt live in (the browser, sound and camera), loaded
// from beside libkit when first used, so that a start that needs none of them loads none.
class ModuleLoader
{
public:
    ModuleLoader() = delete;

    // The entry point `symbol` of the module file `fileName` ("libkitweb.so"), loading the
    // module on the first call; null (with a warning naming `what`) when it cannot be loaded.
    static QFunctionPointer resolve(const QString &fileName, const char *symbol, const char *what);
    static bool isLoaded(const QString &fileName);
};

} // namespace Kit
