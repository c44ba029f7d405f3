#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// The pocket-money grab without widgets: the countdown to the event's opening on the server's
// clock, what the event state does to the grab button, and the coin game (coins dropped in,
// moved, caught and counted). Time and chance come from outside, so that a test can drive them.
class CaseDoughGame
{
public:
    // ---- Countdown ----
    struct Countdown
    {
        QString hour1, hour2, min1, min2, sec1, sec2;
        bool finished = false; // the opening is reached: the countdown stops
    };
    // The two digit boxes of one value: "10" splits into "1" "0"; below 10 a leading "0", and
    // "0" for anything below 1 (negative values included).
    static QPair<QString, QString> digits(qint64 value);
    // One tick from the server's present to the opening, both in seconds since 1970. Days are
    // not shown: the hours are those left after whole days.
    static Countdown countdown(qint64 openingSeconds, qint64 nowSeconds);
    // The whole seconds of a server date text "/Date(N)/"; a text without "(" and ")" or
    // without a number reads as 1970.
    static qint64 serverSeconds(const QString &text);
    // The opening as "HH:mm" in the device's zone; empty for a text without a date.
    static QString startTimeText(const QString &beginDate);

    // ---- Event state ----
    enum class Tap { Nothing, Grab, NotYetOpenAlert };
    struct Button
    {
        bool changes = false;  // unknown states leave the button as it was
        bool enabled = false;
        QString picture;       // for the normal state when enabled, the disabled state otherwise
        Tap tap = Tap::Nothing;
    };
    static Button button(int isRob);

    // ---- Coins ----
    struct Coin
    {
        int id = 0;
        int z = 0;   // starting x, also the drift reference
        int j = 0;   // decides the drift: left when j < z
        QPointF origin;
        double side = 0;
        bool falling = true;   // moved by the 0.02-s step
        bool flying = false;   // caught, on its 0.5-s flight to the collecting picture
        bool gone = false;     // dropped in or fell past the bottom
    };
    static constexpr double spawnInterval = 0.3;
    static constexpr double stepInterval = 0.02;
    static constexpr double flightSeconds = 0.5;

    // random(n) answers a whole number from 0 to n - 1.
    CaseDoughGame(const QSizeF &screen, std::function<int(int)> random);

    // A grab starts: no coins, taps count again (the count itself goes with resetCount).
    void start()
    {
        m_ended = false;
        m_coins.clear();
    }
    // A new coin at (z, 0); answers its id.
    int dropCoin();
    // A coin's numbers from a random source: z and j 0 to 399, side 40 to 59, at (z, 0).
    static Coin makeCoin(const std::function<int(int)> &random);
    // One 0.02-s step of every falling coin: 1 point sideways and 3 down; a coin whose top is
    // below 4H/5 with its left edge strictly between W/4 and 3W/4 drops in and is gone; so is
    // one past the bottom of the screen.
    void step();
    // A tap on a coin: its flight's end point (W/2, 4H/5 - 80); nothing for a coin that is gone.
    std::optional<QPointF> tap(int id);
    // The flight ended (finished or not): counted, and the coin falls on from there.
    void flightEnded(int id);
    // The grab ended: every coin goes (no flight ends after this counts).
    void end();
    // A coin whose view went (dropped in, fell past the bottom, or its overlay went): taps on
    // it no longer count and the game stops keeping it.
    void forget(int id);
    // The result page was left: the next grab counts from 0.
    void resetCount() { m_count = 0; }

    int count() const { return m_count; }
    const QList<Coin> &coins() const { return m_coins; }
    const Coin *coin(int id) const;
    // Coins still moving (falling or flying).
    int movingCoins() const;
    // Where the collecting picture catches: top below 4H/5, left edge strictly inside.
    bool inCollector(const QPointF &origin) const { return inCollector(m_screen, origin); }
    static bool inCollector(const QSizeF &screen, const QPointF &origin);
    // One 0.02-s step of a falling coin: 1 point left when j < z, else right, and 3 down.
    static QPointF nextOrigin(const QPointF &origin, int z, int j);
    // After a step: the coin stops and goes (in the collecting picture or past the bottom).
    static bool stopsAt(const QSizeF &screen, const QPointF &origin);
    QPointF flightTarget() const;

private:
    Coin *find(int id);

    QSizeF m_screen;
    std::function<int(int)> m_random;
    QList<Coin> m_coins;
    int m_nextId = 1;
    int m_count = 0;
    bool m_ended = false;
};
