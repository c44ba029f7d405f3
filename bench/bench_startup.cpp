// Start-up time: from starting a process to the first frame of the home tab, against a sandbox
// mall service that already runs (in this process), next to a bare Qt Widgets program that opens
// one window. Both are child processes of this benchmark (offscreen), started the same way, so
// that process start, library loading and the event loop count alike. The sandbox serves no
// splash ad here (it would wait for a tap) and the first-launch guide is passed.
//
//   build/bin/bench_startup [runs]            (default 15 runs of each; medians are printed)
#include "App/AppDelegate.h"
#include "App/ViewController.h"
#include "Home/FirstPagerVC.h"
#include "Kit/Keychain.h"
#include "Kit/MainWindow.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// Prints "frame" when the watched widget paints for the first time, then ends the process.
class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::fputs("frame\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

int bareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(375, 667);
    FirstFrame watcher;
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

int appChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    Kit::Settings::instance().load(QApplication::arguments());
    QTemporaryDir data;
    Kit::Paths::setBaseFolder(data.path());
    Kit::Keychain::useMemoryBackend();
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::MainWindow window;
    window.show();
    AppDelegate delegate(&window);
    delegate.didFinishLaunchingWithOptions({});
    FirstFrame watcher;
    QObject::connect(delegate.rootViewController(), &ViewController::startFinished, &window, [&] {
        if (FirstPagerVC *home = delegate.rootViewController()->houseVC) {
            home->installEventFilter(&watcher);
            home->update();
        }
    });
    return app.exec();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child-bare") == 0)
        return bareChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child-app") == 0)
        return appChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    Sandbox::Server sandbox;
    if (sandbox.start(0) == 0) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", qPrintable(sandbox.errorString()));
        return 1;
    }
    sandbox.store().exec(QStringLiteral("UPDATE ads SET enabled = 0 WHERE position = 0"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MALL_SERVICES_URL"), sandbox.baseUrl() + QLatin1Char('/'));
    env.insert(QStringLiteral("MALL_KEYCHAIN_BACKEND"), QStringLiteral("memory"));

    // The sandbox answers on this thread: it runs while a child waits.
    QList<double> bare, mall;
    for (int i = 0; i < runs; ++i) {
        for (auto [mode, list] : { std::pair { QStringLiteral("--child-bare"), &bare },
                                   std::pair { QStringLiteral("--child-app"), &mall } }) {
            QProcess child;
            child.setProcessEnvironment(env);
            QElapsedTimer timer;
            timer.start();
            bool seen = false;
            QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
                if (!seen && child.readAllStandardOutput().contains("frame")) {
                    seen = true;
                    list->append(timer.nsecsElapsed() / 1e6);
                }
            });
            QEventLoop loop;
            QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            child.start(QCoreApplication::applicationFilePath(), { mode });
            loop.exec();
            if (child.state() != QProcess::NotRunning)
                child.kill();
        }
    }
    const double b = median(bare);
    const double m = median(mall);
    std::printf("runs: %lld bare, %lld mall\n", qint64(bare.size()), qint64(mall.size()));
    std::printf("bare Qt Widgets window, first frame: %.1f ms (median)\n", b);
    std::printf("mall, first frame of the home tab:   %.1f ms (median)\n", m);
    if (b > 0 && m > 0)
        std::printf("ratio: %.2f\n", m / b);
    return 0;
}
