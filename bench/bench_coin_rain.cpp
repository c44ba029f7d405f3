// One tick and paint of the coin rain at its busiest: six coins in the air with their sparkle
// trails (each trail filled with particles first), on a 375 × 667 screen. A tick and its paint
// must stay within a 60 Hz frame (16 ms).
//
//   build/bin/bench_coin_rain
#include "Activities/Lottery/coinView.h"
#include "Activities/Lottery/CoinTrailEmitter.h"
#include "Kit/Clock.h"
#include "Kit/Random.h"
#include "Kit/Screen.h"
#include "Kit/SoundPlayer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTimeZone>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

class bench_coin_rain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickAndPaintWithSixCoins();
};

void bench_coin_rain::tickAndPaintWithSixCoins()
{
    Kit::Screen::setSize(QSizeF(375, 667));
    Kit::SoundPlayer::useTestBackend(true);
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()));
    Kit::Random::seed(1080002);
    Kit::View page(QRectF(0, 0, 375, 667));
    auto *rain = new coinView(QRectF(0, 0, 375, 667), 9000);
    page.addSubview(rain);
    page.show();
    QImage canvas(750, 1334, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    // Six coins out (tick 18), painting every tick so that the trails fill with particles.
    for (int tick = 0; tick < 18; ++tick) {
        Kit::Clock::advance(90);
        rain->render(&canvas);
    }
    QCOMPARE(rain->images.size(), 6);
    QCOMPARE(rain->emitters.size(), 6);
    int particles = 0;
    for (const auto &emitter : rain->emitters)
        particles += emitter->liveParticles();

    const int rounds = 9; // the coins stay on screen for these ticks
    QList<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        rain->timerFired();
        rain->render(&canvas);
        times << timer.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    qInfo("six coins, %d particles: one tick and paint median %.3f ms, worst %.3f ms", particles,
          times.at(rounds / 2) / 1e6, times.last() / 1e6);
    QVERIFY(times.at(rounds / 2) < 16e6);
    Kit::Clock::useSystemClock();
}

QTEST_MAIN(bench_coin_rain)
#include "bench_coin_rain.moc"
