// The mall side of bench_startup: the program's own start-up (as main.cpp does it) up to the
// first paint of the home tab, marking the first paint of its window on the way. It links what
// the mall program links.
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

int main(int argc, char **argv)
{
    startupMark("main");
    Kit::FontSetup::startEarly();
    QApplication app(argc, argv);
    Kit::PluginWarmUp::startEarly();
    startupMark("qt");
    Kit::Settings::instance().load(QApplication::arguments());
    QTemporaryDir data;
    Kit::Paths::setBaseFolder(data.path());
    Kit::Keychain::useMemoryBackend();
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::MainWindow window(nullptr, Kit::MainWindow::MenuTiming::AfterFirstFrame);
    // The window's first frame: the root view, before the start's own work is on screen.
    FirstFrame windowFrame("window", false);
    window.rootView()->installEventFilter(&windowFrame);
    window.showFirstFrame();
    AppDelegate delegate(&window);
    delegate.didFinishLaunchingWithOptions({});
    startupMark("launched");
    FirstFrame watcher;
    QObject::connect(delegate.rootViewController(), &ViewController::startFinished, &window, [&] {
        startupMark("home");
        if (FirstPagerVC *home = delegate.rootViewController()->houseVC) {
            home->installEventFilter(&watcher);
            home->update();
        }
    });
    return app.exec();
}
