// The annual meeting's red-packet rain with 60 packets falling at once: each frame moves every
// packet one 0.02-s step on the test clock, drops a packet every 0.3 s (topping the rain up to 60),
// and draws the page; a frame should stay well within 16 ms. Prints the median, 99th percentile
// and slowest frame in wall time and in the main thread's CPU time.
#include "Activities/Lottery/SpringCaseGoldenView.h"
#include "Kit/Animation.h"
#include "Kit/Clock.h"
#include "Kit/Screen.h"
#include "Kit/Random.h"
#include "TestSupport.h"
#include "Wallet/CaseImageView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimeZone>
#include <QtTest>
#include <algorithm>
#include <ctime>

namespace {

double threadCpuMicroseconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void report(const char *what, QList<double> frames)
{
    std::sort(frames.begin(), frames.end());
    qInfo("%s: frame median %.1f us, 99th percentile %.1f us, slowest %.1f us over %lld frames (frame 16000 us)", what,
          frames.at(frames.size() / 2), frames.at(frames.size() * 99 / 100), frames.last(), qlonglong(frames.size()));
}

} // namespace

class bench_rain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sixtyPackets();
};

void bench_rain::sixtyPackets()
{
    TestSupport::freshStores();
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    Kit::Random::seed(60);
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(4, 0), QTimeZone::utc()));
    auto *page = new SpringCaseGoldenView(Kit::Screen::bounds(), QString(), QString(), 940002);
    page->present(window.root());
    page->period.valid_time = 1000000; // no grab during the bench
    page->startRain(3600);
    auto falling = [page] { return page->bgView ? page->bgView->findChildren<CaseImageView *>().size() : 0; };
    QImage canvas(window.window()->size(), QImage::Format_ARGB32_Premultiplied);
    QList<double> wall;
    QList<double> cpu;
    qsizetype most = 0;
    for (int frame = 0; frame < 50 * 20; ++frame) {
        while (falling() < 60)
            page->onTimer();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMicroseconds();
        Kit::Clock::advance(20);
        QPainter painter(&canvas);
        window.window()->render(&painter);
        painter.end();
        wall.append(timer.nsecsElapsed() / 1000.0);
        cpu.append(threadCpuMicroseconds() - cpuStart);
        most = std::max(most, falling());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qInfo("packets on screen: up to %lld", qlonglong(most));
    report("rain, wall time", wall);
    report("rain, main-thread CPU", cpu);
    Kit::Clock::useSystemClock();
}

QTEST_MAIN(bench_rain)
#include "bench_rain.moc"
