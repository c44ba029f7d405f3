#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace Kit {

class Timer;

// A local notification: a text shown at a moment, once or every day.
struct LocalNotification
{
    enum class Repeat { None, Day };
    QDateTime fireDate;
    QString alertBody;
    QString alertAction;
    QVariantMap userInfo;
    Repeat repeatInterval = Repeat::None;
};

// The phone's local notifications while the program runs: scheduled on Kit's clock and handed,
// when due, to the handler the application delegate sets (its received-local-notification
// step, which shows the in-app banner or keeps the jump). A daily one keeps its time of day
// in the device's zone. Due notifications that find no handler wait for it.
class LocalNotifications : public QObject
{
    Q_OBJECT

public:
    static LocalNotifications &instance();

    void scheduleLocalNotification(const LocalNotification &notification);
    void cancelAllLocalNotifications();
    // The scheduled notifications, soonest first.
    QList<LocalNotification> scheduledLocalNotifications() const;

    void setHandler(std::function<void(const LocalNotification &)> handler);

Q_SIGNALS:
    void delivered(const Kit::LocalNotification &notification);

private:
    LocalNotifications();
    void arm();
    void fireDue();
    void deliver(const LocalNotification &notification);

    QList<LocalNotification> m_scheduled;
    QList<LocalNotification> m_waiting;
    std::function<void(const LocalNotification &)> m_handler;
    Timer *m_timer;
};

} // namespace Kit
