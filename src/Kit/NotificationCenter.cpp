/*
 * Keeps registrations in one list in the order added, and posts by first taking the ids that
 * match, then looking each up again just before calling its handler. One mutex guards the list and
 * the map of connections that clear out a destroyed observer.
 */
#include "Kit/NotificationCenter.h"

#include <QSet>

namespace Kit {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = new NotificationCenter; // lives for the whole process
    return *center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name,
                                     std::function<void(const Notification &)> handler,
                                     QObject *object)
{
    if (!observer || !handler)
        return;
    QMutexLocker locker(&m_mutex);
    // filtersObject records that a sender was given, because the QPointer turns null when that
    // sender dies and would then look like no filter.
    m_entries.append(
        Entry { m_nextId++, observer, name, std::move(handler), object, object != nullptr });
    // One connection serves all of an observer's registrations; being direct, it runs within the
    // observer's destruction, before a new object can reuse the address.
    if (!m_watched.contains(observer)) {
        m_watched.insert(observer,
                         connect(
                             observer, &QObject::destroyed, this,
                             [this, observer] { observerDestroyed(observer); },
                             Qt::DirectConnection));
    }
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    QMutexLocker locker(&m_mutex);
    m_entries.removeIf([&](const Entry &e) {
        return e.observer == observer && (name.isEmpty() || e.name == name);
    });
    const bool stillObserving = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                            [&](const Entry &e) { return e.observer == observer; });
    if (!stillObserving) {
        const auto connection = m_watched.take(observer);
        if (connection)
            disconnect(connection);
    }
}

void NotificationCenter::observerDestroyed(QObject *observer)
{
    QMutexLocker locker(&m_mutex);
    m_entries.removeIf([&](const Entry &e) { return e.observer == observer; });
    m_watched.remove(observer);
}

void NotificationCenter::postNotificationName(const QString &name, QObject *object,
                                              const QVariantMap &userInfo)
{
    postNotification(Notification { name, object, userInfo });
}

void NotificationCenter::postNotification(const Notification &notification)
{
    // Take the matching registrations first: handlers may add or remove observers, post
    // further notifications, or destroy objects while this one is delivered.
    QList<quint64> ids;
    {
        QMutexLocker locker(&m_mutex);
        for (const Entry &e : std::as_const(m_entries)) {
            if (!e.name.isEmpty() && e.name != notification.name)
                continue;
            if (e.filtersObject && (e.object.isNull() || e.object.data() != notification.object))
                continue;
            ids.append(e.id);
        }
    }
    // If ids 1, 2 and 3 matched and handler 1 removes 2, then 2 is not found and 3 still runs; a
    // registration added meanwhile waits for the next post.
    for (const quint64 id : std::as_const(ids)) {
        std::function<void(const Notification &)> handler;
        {
            QMutexLocker locker(&m_mutex);
            // Still registered? (removed or destroyed by an earlier handler otherwise)
            for (const Entry &e : std::as_const(m_entries)) {
                if (e.id == id) {
                    // Copied so that the call can come after the lock is released: the handler may
                    // remove its own entry, and calling back into the center would deadlock on
                    // this non-recursive mutex.
                    handler = e.handler;
                    break;
                }
            }
        }
        if (handler)
            handler(notification);
    }
}

int NotificationCenter::observerCount() const
{
    QMutexLocker locker(&m_mutex);
    // Counts registrations, so an observer registered for two names counts twice.
    return int(m_entries.size());
}

} // namespace Kit
