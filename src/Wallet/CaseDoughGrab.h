#pragma once

#include "Wallet/CaseDoughGame.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

namespace Kit {
class ScrollView;
class Timer;
class View;
} // namespace Kit
class CaseImageView;

// One pocket-money grab as the grab pages play it: a dimmed overlay on the page with the
// collecting picture, a coin dropped every 0.3 s, every tapped coin flying 0.5 s into the
// collecting picture and counting when its flight ends, and the end after the event's seconds.
class CaseDoughGrab : public QObject
{
    Q_OBJECT

public:
    // random(n) answers a whole number from 0 to n - 1.
    CaseDoughGrab(Kit::View *page, std::function<int(int)> random);

    // The day's event (148 "rob_log") for a grab page: the pull-down of `pulled` ends with any
    // reply; a refusal shows its "Message"; "0000" hands "Data" to `apply`. Gone with `page`.
    static void loadEvent(QObject *page, Kit::ScrollView *pulled, std::function<void(const QVariantMap &)> apply);

    // The longest grab played, in seconds: a longer event time would lock the page under the
    // overlay for hours.
    static constexpr int longestGrabSeconds = 300;

    // Lays the overlay and plays for `seconds`; at the end the overlay goes and `ended` gets
    // the count. Nothing while a grab is under way.
    void start(int seconds);
    // Ends the grab at once without `ended` (the page is leaving).
    void stop();
    // The result page was left: the next grab counts from 0.
    void resetCount() { m_game.resetCount(); }
    int count() const { return m_game.count(); }
    bool running() const { return !bgView.isNull(); }

    // A flight ended and counted (the count so far).
    std::function<void(int count)> counted;
    std::function<void(int count)> ended;

    QPointer<Kit::View> bgView;
    Kit::Timer *CaseCoughTimer = nullptr; // drops the coins
    Kit::Timer *Time_Timer = nullptr;     // ends the grab

private:
    void onTimer();
    void animation(CaseImageView *coin, int coinId);
    void timerAction();
    void stopTimers();

    Kit::View *m_page;
    CaseDoughGame m_game;
    QHash<int, int> m_flights; // coin id -> flights under way
};
