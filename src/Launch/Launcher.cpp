#include "Launch/Launcher.h"

#include "Launch/LaunchArguments.h"
#include "Launch/LaunchPicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <memory>

namespace {

// The module beside the program, or in the lib folder beside the program's folder (the build's
// bin and lib). The program's folder from the system: the application object may not exist yet.
QString modulePath(const char *module)
{
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(module));
    const QString beside = QDir(folder).filePath(file);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(folder).filePath(QStringLiteral("../lib/") + file);
}

} // namespace

int Launcher::run(int argc, char **argv, const char *module,
                  const std::function<void(QWidget *)> &beforeShow)
{
    const LaunchArguments arguments(argc, argv);
    std::unique_ptr<QApplication> application;
    std::unique_ptr<LaunchPicture> window;
    if (arguments.startsApplication()) {
        if (arguments.scale() > 0)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(arguments.scale()));
        // Web pages share the application's OpenGL context, which must be asked for first.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        application = std::make_unique<QApplication>(argc, argv);
    }
    if (arguments.showsLaunchWindow()) {
        window = std::make_unique<LaunchPicture>();
        window->setWindowTitle(QStringLiteral("Mall"));
        window->setFixedSize(arguments.screenSize().toSize());
        if (beforeShow)
            beforeShow(window.get());
        window->show();
        // The platform answers the showing with an expose event, and the frame is drawn as it
        // is handled: handled now, before the module loads.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Never unloaded: the module's objects live until the process ends.
    QLibrary library(modulePath(module));
    const auto entry = reinterpret_cast<Entry>(library.resolve(EntryPoint));
    if (!entry) {
        std::fprintf(stderr, "mall: cannot load the mall: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const int status = entry(argc, argv, window.get());
    window.reset();
    return status;
}
