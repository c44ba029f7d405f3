// A ten-second pocket-money grab with every coin moving: a coin dropped every 0.3 s, all of them
// stepped every 0.02 s, a tap on every third coin with its flight ending 0.5 s later. Prints the
// slowest and the median 0.02-s step in microseconds; each is meant to stay well within a 16-ms
// frame.

#include "Wallet/CaseDoughGame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    std::sort(steps.begin(), steps.end());
    QTextStream(stdout) << "grab: " << dropped << " coins, " << game.count() << " caught; step median "
                        << steps.at(steps.size() / 2) << " us, slowest " << steps.last() << " us (frame 16000 us)\n";
    return 0;
}
