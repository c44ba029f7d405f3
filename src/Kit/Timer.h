#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace Kit {

// A timer that follows Kit::Clock: a QTimer with the system clock, fired by Clock::advance()
// with a set clock. Owned by its parent like any QObject, so it never outlives its page.
class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void start(int intervalMs, bool repeats);
    void stop();
    // Fires at once, as a due timer would (a one-shot timer stops).
    void fire();
    bool isActive() const { return m_active; }
    bool repeats() const { return m_repeats; }
    int interval() const { return m_interval; }
    // Milliseconds until the next firing; -1 when not active.
    qint64 remainingTime() const;

    // Calls `action` once after `ms`, unless `context` is destroyed first. A null context means
    // the action always runs.
    static void singleShot(int ms, QObject *context, std::function<void()> action);

Q_SIGNALS:
    void timeout();

private:
    friend class Clock;
    friend struct TimerRegistry;
    void armSystem(qint64 ms);
    void armSet(qint64 ms);
    void fireDue();

    QTimer *m_qtimer = nullptr;
    bool m_active = false;
    bool m_repeats = false;
    int m_interval = 0;
    qint64 m_due = 0; // set clock: due time in ms since 1970
    quint64 m_order = 0; // tie-break for equal due times: the order of arming
};

} // namespace Kit
