// The module of bench_startup's mall side: what the mall's module does once the launcher's
// window is on screen, up to the first paint of the home tab, with the bench's own stores (a
// temporary data folder, the memory keychain, the first-launch guide passed).
#include "FirstFrame.h"

#include "App/AppDelegate.h"
#include "App/ViewController.h"
#include "Home/FirstPagerVC.h"
#include "Kit/FontSetup.h"
#include "Kit/Keychain.h"
#include "Kit/MainWindow.h"
#include "Kit/PluginWarmUp.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>

extern "C" Q_DECL_EXPORT int mallMain(int, char **, QWidget *launchWindow)
{
    Kit::FontSetup::startEarly();
    Kit::PluginWarmUp::startEarly();
    Kit::Settings::instance().load(QApplication::arguments());
    QTemporaryDir data;
    Kit::Paths::setBaseFolder(data.path());
    Kit::Keychain::useMemoryBackend();
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::MainWindow window(nullptr, Kit::MainWindow::MenuTiming::AfterFirstFrame);
    window.showFirstFrame(launchWindow);
    AppDelegate delegate(&window);
    delegate.didFinishLaunchingWithOptions({});
    startupMark("launched");
    FirstFrame watcher;
    QObject::connect(delegate.rootViewController(), &ViewController::startFinished, &window, [&] {
        startupMark("home");
        if (FirstPagerVC *home = delegate.rootViewController()->houseVC) {
            watcher.watchWhole(home);
            home->update();
        }
    });
    return QApplication::exec();
}
