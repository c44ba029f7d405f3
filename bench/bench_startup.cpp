// Start-up time, against a sandbox mall service that already runs (in this process), in two
// figures:
// - the first frame of the mall's home tab next to a baseline program that starts as the mall
//   must: linked as the mall program is, it loads the mall's fonts, sends the start's three
//   requests (services check, login, splash ad) one after the other through plain
//   QNetworkAccessManager posts and then shows one window with a line of Chinese text;
// - the first frame of the mall's window (its root view, before the start's own work shows)
//   next to a bare Qt Widgets program that opens one window.
// Every side is a program of its own (bench_startup_app, bench_startup_baseline and
// bench_startup_bare), started the same way (offscreen), so that process start, library loading
// and the event loop count as they do for each. The sandbox serves no splash ad here (it would
// wait for a tap) and the first-launch guide is passed. Each side marks its steps; their
// medians give the split of the time.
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

// The marks in the order they came (by their medians), each with the time since the one before.
void printSplit(const char *side, const Marks &marks, const QList<QByteArray> &names)
{
    QList<std::pair<double, QByteArray>> order;
    for (const QByteArray &name : names)
        order.append({ median(marks.value(name)), name });
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::printf("%s:", side);
    double before = 0;
    for (const auto &[at, name] : order) {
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

    // The sandbox answers on this thread: it runs while a child waits. The sides take turns,
    // so that a busy moment of the machine falls on all of them alike.
    Marks bare, baseline, mall;
    int bareRuns = 0, baselineRuns = 0, mallRuns = 0;
    for (int i = 0; i < runs; ++i) {
        bareRuns += runOnce(folder + QStringLiteral("/bench_startup_bare"), env, &bare);
        baselineRuns += runOnce(folder + QStringLiteral("/bench_startup_baseline"), env, &baseline);
        mallRuns += runOnce(folder + QStringLiteral("/bench_startup_app"), env, &mall);
    }
    const double b = median(bare.value("frame"));
    const double l = median(baseline.value("frame"));
    const double w = median(mall.value("window"));
    const double m = median(mall.value("frame"));
    std::printf("runs: %d bare, %d baseline, %d mall\n", bareRuns, baselineRuns, mallRuns);
    std::printf("bare Qt Widgets window, first frame: %.1f ms (median)\n", b);
    std::printf("baseline, first frame after the three replies: %.1f ms (median)\n", l);
    std::printf("mall, first frame of its window:     %.1f ms (median)\n", w);
    std::printf("mall, first frame of the home tab:   %.1f ms (median)\n", m);
    // main: process start and library loading; qt: the application object; window: the mall
    // window's first paint; launched: the start-up steps; home: the home tab built after the
    // start's replies; replies: the baseline's three answers; frame: first layout and paint.
    printSplit("bare", bare, { "main", "qt", "frame" });
    printSplit("baseline", baseline, { "main", "qt", "replies", "frame" });
    printSplit("mall", mall, { "main", "qt", "launched", "window", "home", "frame" });
    // The home tab against the baseline first, then the window against the bare window.
    if (l > 0 && m > 0)
        std::printf("ratio: %.2f\n", m / l);
    if (b > 0 && w > 0)
        std::printf("window ratio: %.2f\n", w / b);
    return 0;
}
