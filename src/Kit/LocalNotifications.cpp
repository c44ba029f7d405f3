#include "Kit/LocalNotifications.h"

#include "Kit/Clock.h"
#include "Kit/Timer.h"

#include <algorithm>

namespace Kit {

namespace {
// The wall clock is looked at again at least every minute, so that a machine that slept or a
// clock that was set still delivers close to the notification's time.
constexpr qint64 kMaxWaitMs = 60 * 1000;
} // namespace

LocalNotifications &LocalNotifications::instance()
{
    static LocalNotifications notifications;
    return notifications;
}

LocalNotifications::LocalNotifications()
    : m_timer(new Timer(this))
{
    connect(m_timer, &Timer::timeout, this, &LocalNotifications::fireDue);
}

void LocalNotifications::scheduleLocalNotification(const LocalNotification &notification)
{
    if (!notification.fireDate.isValid())
        return;
    LocalNotification n = notification;
    if (n.repeatInterval == LocalNotification::Repeat::Day) {
        // A daily one whose first time has passed starts on the next day still to come.
        const QDateTime now = Clock::now();
        n.fireDate = n.fireDate.toLocalTime();
        while (n.fireDate < now)
            n.fireDate = n.fireDate.addDays(1);
    }
    m_scheduled.append(n);
    arm();
}

void LocalNotifications::cancelAllLocalNotifications()
{
    m_scheduled.clear();
    m_timer->stop();
}

QList<LocalNotification> LocalNotifications::scheduledLocalNotifications() const
{
    QList<LocalNotification> sorted = m_scheduled;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LocalNotification &a, const LocalNotification &b) { return a.fireDate < b.fireDate; });
    return sorted;
}

void LocalNotifications::setHandler(std::function<void(const LocalNotification &)> handler)
{
    m_handler = std::move(handler);
    if (!m_handler)
        return;
    const QList<LocalNotification> waiting = std::exchange(m_waiting, {});
    for (const LocalNotification &n : waiting)
        m_handler(n);
}

void LocalNotifications::arm()
{
    if (m_scheduled.isEmpty()) {
        m_timer->stop();
        return;
    }
    QDateTime next = m_scheduled.first().fireDate;
    for (const LocalNotification &n : std::as_const(m_scheduled))
        next = qMin(next, n.fireDate);
    const qint64 wait = std::clamp(Clock::now().msecsTo(next), qint64(0), kMaxWaitMs);
    m_timer->start(int(wait), false);
}

void LocalNotifications::fireDue()
{
    const QDateTime now = Clock::now();
    QList<LocalNotification> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (it->fireDate > now) {
            ++it;
            continue;
        }
        due.append(*it);
        if (it->repeatInterval == LocalNotification::Repeat::Day) {
            // The same time of day in the device's zone, on the next day still to come; days
            // that passed unseen are not delivered again.
            QDateTime next = it->fireDate.toLocalTime();
            while (next <= now)
                next = next.addDays(1);
            it->fireDate = next;
            ++it;
        } else {
            it = m_scheduled.erase(it);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const LocalNotification &a, const LocalNotification &b) { return a.fireDate < b.fireDate; });
    for (const LocalNotification &n : due)
        deliver(n);
    arm();
}

void LocalNotifications::deliver(const LocalNotification &notification)
{
    Q_EMIT delivered(notification);
    if (m_handler)
        m_handler(notification);
    else
        m_waiting.append(notification);
}

} // namespace Kit
