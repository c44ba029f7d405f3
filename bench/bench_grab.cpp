// A ten-second pocket-money grab with every coin moving, each 0.02-s step meant to stay well
// within a 16-ms frame:
//   - the game alone: a coin dropped every 0.3 s, all of them stepped every 0.02 s, a tap on
//     every third coin with its flight ending 0.5 s later;
//   - the grab page: the real overlay and coins on the test clock, each coin moved by its own
//     timer, a tap on every third coin (a real 0.5-s flight), and the page drawn every step.
// Prints the median, 99th percentile and slowest step in wall time, and for the page also in the
// main thread's CPU time (which a busy machine's other work does not inflate).
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "TestSupport.h"
#include "Wallet/CaseDoughGame.h"
#include "Wallet/CaseImageView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QElapsedTimer>
#include <QTimeZone>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <ctime>

namespace {

void report(const char *what, QList<double> steps, int coins, int caught)
{
    const qsizetype slowestAt = std::max_element(steps.begin(), steps.end()) - steps.begin();
    std::sort(steps.begin(), steps.end());
    qInfo("%s: %d coins, %d caught; step median %.1f us, 99th percentile %.1f us, slowest %.1f us at step %lld of %lld"
          " (frame 16000 us)",
          what, coins, caught, steps.at(steps.size() / 2), steps.at(steps.size() * 99 / 100), steps.last(),
          qlonglong(slowestAt + 1), qlonglong(steps.size()));
}

double threadCpuMicroseconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

} // namespace

class bench_grab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gameAlone();
    void grabPage();
};

void bench_grab::gameAlone()
{
    QRandomGenerator random(48);
    CaseDoughGame game(QSizeF(375, 667), [&random](int n) { return int(random.bounded(n)); });
    game.start();
    QList<double> steps;
    QList<QPair<int, int>> flights; // (step it ends at, coin)
    int dropped = 0;
    const int total = 10 * 50; // ten seconds of 0.02-s steps
    for (int step = 0; step < total; ++step) {
        QElapsedTimer timer;
        timer.start();
        if (step % 15 == 0) {
            const int id = game.dropCoin();
            if (++dropped % 3 == 0 && game.tap(id))
                flights.append({ step + 25, id });
        }
        for (const auto &flight : std::as_const(flights)) {
            if (flight.first == step)
                game.flightEnded(flight.second);
        }
        game.step();
        steps.append(timer.nsecsElapsed() / 1000.0);
    }
    game.end();
    report("game", steps, dropped, game.count());
    QVERIFY(steps.last() < 16000);
}

void bench_grab::grabPage()
{
    TestSupport::RootWindow window;
    // Nothing answers: the page gets its event below, as a reply would give it.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), QStringLiteral("http://127.0.0.1:9/"));
    Kit::setAnimationsFinishAtOnce(false);
    Kit::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 5), QTimeZone::utc()));
    auto *page = ShareView::open<NewCaseDoughView>(Kit::Screen::bounds(), QString(), QStringLiteral("小店"));
    QRandomGenerator random(48);
    page->random = [&random](int n) { return int(random.bounded(n)); };
    page->applyReply({ { QStringLiteral("isRob"), 0 }, { QStringLiteral("valid_time"), 10 },
                       { QStringLiteral("valid_num"), 5 } });
    Kit::Clock::advance(400); // the page has slid in
    page->StartBtn->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    QVERIFY(page->grab->bgView);
    QImage frame(Kit::Screen::bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        // The pictures are read once, before the grab, as the page's first frame would.
        QPainter painter(&frame);
        page->render(&painter);
    }
    QList<double> steps;
    QList<double> cpu;
    int dropped = 0;
    int seen = 0;
    for (int step = 0; step < 10 * 50 && page->grab->bgView; ++step) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMicroseconds();
        Kit::Clock::advance(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (page->grab->bgView) {
            const QList<CaseImageView *> coins = page->grab->bgView->findChildren<CaseImageView *>();
            // Every third new coin is tapped as it appears.
            for (CaseImageView *coin : coins) {
                if (coin->property("seen").isValid())
                    continue;
                coin->setProperty("seen", true);
                if (++seen % 3 == 0 && coin->action)
                    coin->action(coin);
            }
            dropped = std::max(dropped, seen);
            QPainter painter(&frame);
            page->render(&painter);
        }
        steps.append(timer.nsecsElapsed() / 1000.0);
        cpu.append(threadCpuMicroseconds() - cpuStart);
    }
    report("page", steps, dropped, page->count);
    report("page, main thread CPU", cpu, dropped, page->count);
    Kit::Clock::useSystemClock();
    QVERIFY(steps.at(steps.size() / 2) < 16000);
}

QTEST_MAIN(bench_grab)
#include "bench_grab.moc"
