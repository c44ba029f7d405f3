// Start-up time: from starting a process to the first frame of the home tab, against a sandbox
// mall service that already runs (in this process), next to a bare Qt Widgets program that opens
// one window. Both sides are programs of their own (bench_startup_app, linked as the mall
// program is, and bench_startup_bare, linked with Qt Widgets only), started the same way
// (offscreen), so that process start, library loading and the event loop count as they do for
// each. The sandbox serves no splash ad here (it would wait for a tap) and the first-launch guide
// is passed. Each side marks its steps; their medians give the split of the time.
//
//   build/bin/bench_startup [runs]            (default 15 runs of each; medians are printed)

#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the start of each run to each mark, one list per mark.
using Marks = QMap<QByteArray, QList<double>>;

bool runOnce(const QString &program, const QProcessEnvironment &env, Marks *marks)
{
    QProcess child;
    child.setProcessEnvironment(env);
    QByteArray output;
    QObject::connect(&child, &QProcess::readyReadStandardOutput,
                     [&] { output += child.readAllStandardOutput(); });
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    const qint64 started = monotonicNs();
    child.start(program, {});
    loop.exec();
    if (child.state() != QProcess::NotRunning)
        child.kill();
    output += child.readAllStandardOutput();
    bool framed = false;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 3 || parts[0] != "mark")
            continue;
        (*marks)[parts[1]].append((parts[2].toLongLong() - started) / 1e6);
        framed |= parts[1] == "frame";
    }
    return framed;
}

void printSplit(const char *side, const Marks &marks, const QList<QByteArray> &order)
{
    std::printf("%s:", side);
    double before = 0;
    for (const QByteArray &name : order) {
        const double at = median(marks.value(name));
        std::printf("  %s %.1f (+%.1f)", name.constData(), at, at - before);
        before = at;
    }
    std::printf("  [ms from start, median]\n");
}

} // namespace

int main(int argc, char **argv)
{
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
    const QString folder = QCoreApplication::applicationDirPath();

    // The sandbox answers on this thread: it runs while a child waits.
    Marks bare, mall;
    int bareRuns = 0, mallRuns = 0;
    for (int i = 0; i < runs; ++i) {
        bareRuns += runOnce(folder + QStringLiteral("/bench_startup_bare"), env, &bare);
        mallRuns += runOnce(folder + QStringLiteral("/bench_startup_app"), env, &mall);
    }
    const double b = median(bare.value("frame"));
    const double m = median(mall.value("frame"));
    std::printf("runs: %d bare, %d mall\n", bareRuns, mallRuns);
    std::printf("bare Qt Widgets window, first frame: %.1f ms (median)\n", b);
    std::printf("mall, first frame of the home tab:   %.1f ms (median)\n", m);
    // main: process start and library loading; qt: the application object; launched: the
    // start-up steps; home: the home tab's first replies; frame: first layout and paint.
    printSplit("bare", bare, { "main", "qt", "frame" });
    printSplit("mall", mall, { "main", "qt", "launched", "home", "frame" });
    if (b > 0 && m > 0)
        std::printf("ratio: %.2f\n", m / b);
    return 0;
}
