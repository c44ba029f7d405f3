/*
 * Finds a page's real class name from its run-time type, falling back to the meta-object name when
 * demangling fails.
 */
#include "Common/PageName.h"

#include <QObject>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

QString PageName(const QObject *page)
{
    if (!page)
        return QString();
    const QString metaName = QString::fromLatin1(page->metaObject()->className());
    int status = 0;
    char *demangled = abi::__cxa_demangle(typeid(*page).name(), nullptr, nullptr, &status);
    const QString typeName = status == 0 && demangled ? QString::fromLatin1(demangled) : metaName;
    // The demangled text is malloc'd and owned here; free also accepts null.
    std::free(demangled);
    return typeName == metaName ? metaName : typeName;
}
