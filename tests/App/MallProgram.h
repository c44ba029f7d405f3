#pragma once

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The `mall` program as the tests start it: the one built beside the test programs, offscreen,
// its stores in a folder of the test's own whatever happens.
namespace MallProgram {

inline QString path()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/mall");
}

inline QProcessEnvironment environment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.remove(QStringLiteral("MALL_BUNDLE_ID"));
    return env;
}

} // namespace MallProgram
