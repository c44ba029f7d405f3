#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace Kit {

struct Notification
{
    QString name;
    QObject *object = nullptr;
    QVariantMap userInfo;
};

// Name-based notifications with an optional sender object and a user-information dictionary.
// Delivery is synchronous, on the posting thread, in the order the observers were added. An
// observer goes away by itself when it is destroyed; an observer that filters on an object
// hears nothing more once that object is destroyed.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter &defaultCenter();

    // An empty name observes every notification; a null object accepts any sender.
    void addObserver(QObject *observer, const QString &name,
                     std::function<void(const Notification &)> handler, QObject *object = nullptr);
    // Removes the observer's registrations for the name (all of them for an empty name).
    void removeObserver(QObject *observer, const QString &name = QString());
    void postNotificationName(const QString &name, QObject *object = nullptr,
                              const QVariantMap &userInfo = {});
    void postNotification(const Notification &notification);

    int observerCount() const;

private:
    NotificationCenter() = default;

    struct Entry
    {
        quint64 id;
        QObject *observer;
        QString name;
        std::function<void(const Notification &)> handler;
        QPointer<QObject> object;
        bool filtersObject;
    };
    void observerDestroyed(QObject *observer);

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    QHash<QObject *, QMetaObject::Connection> m_watched;
    quint64 m_nextId = 1;
};

} // namespace Kit
