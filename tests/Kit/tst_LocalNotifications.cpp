/*
 * Drives the shared notification scheduler with a simulated clock, so that hours and days pass in
 * milliseconds. Each test schedules reminders, moves the clock and then compares two things: what
 * the handler collected in m_got and what the scheduler still lists as pending. The scheduler and
 * the clock are shared by the whole process, so init() sets a known start and cleanup() empties
 * both again. Times in the tests are therefore relative to 09:00 on day 1.
 */
#include "Kit/Clock.h"
#include "TestMain.h"
#include "Kit/LocalNotifications.h"

#include <QtTest>

using Kit::LocalNotification;
using Kit::LocalNotifications;

namespace {
// The month is fixed, so a test names only day and time: local(2, 10) is 10:00 on 2 March 2024, in
// the machine's own time zone.
QDateTime local(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second), Qt::LocalTime);
}

// Type 7 gets the first text and any other type the second. The type also travels in userInfo,
// which is how the tests tell two delivered reminders apart.
LocalNotification reminder(const QDateTime &at, int typeId, bool daily)
{
    LocalNotification n;
    n.fireDate = at;
    n.alertBody = typeId == 7 ? QStringLiteral("亲，您今天摇了吗~") : QStringLiteral("亲，记得签到哦～");
    n.alertAction = QStringLiteral("查看");
    n.userInfo = { { QStringLiteral("Typeid"), typeId } };
    n.repeatInterval = daily ? LocalNotification::Repeat::Day : LocalNotification::Repeat::None;
    return n;
}
} // namespace

class tst_LocalNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dailyRemindersFireAtTheirTimeEveryDay();
    void oneShotFiresOnceAndCancelStopsAll();
    void missedDaysAreNotDeliveredAgain();
    void dueNotificationsWaitForTheHandler();
    void handlerMayRescheduleWhileDelivering();

private:
    QList<LocalNotification> m_got;
};

void tst_LocalNotifications::init()
{
    m_got.clear();
    Kit::Clock::setNow(local(1, 9, 0));
    LocalNotifications::instance().setHandler([this](const LocalNotification &n) { m_got << n; });
}

void tst_LocalNotifications::cleanup()
{
    // The scheduler outlives the test object, so a daily reminder left here would fire in the next
    // test.
    LocalNotifications::instance().cancelAllLocalNotifications();
    LocalNotifications::instance().setHandler({});
    Kit::Clock::useSystemClock();
}

void tst_LocalNotifications::dailyRemindersFireAtTheirTimeEveryDay()
{
    auto &center = LocalNotifications::instance();
    center.scheduleLocalNotification(reminder(local(1, 12), 7, true));
    center.scheduleLocalNotification(reminder(local(1, 10), 8, true));
    QCOMPARE(center.scheduledLocalNotifications().size(), 2);
    // The list is ordered by fire date, not by order of scheduling: the 10:00 reminder was added
    // second but comes first.
    QCOMPARE(center.scheduledLocalNotifications().first().userInfo.value(QStringLiteral("Typeid")).toInt(), 8);

    // One millisecond short of the hour from 09:00, to show that nothing fires early; the next
    // step of 1 ms lands exactly on 10:00.
    Kit::Clock::advance(qint64(3600) * 1000 - 1); // 09:59:59.999
    QVERIFY(m_got.isEmpty());
    Kit::Clock::advance(1); // 10:00
    QCOMPARE(m_got.size(), 1);
    QCOMPARE(m_got.last().userInfo.value(QStringLiteral("Typeid")).toInt(), 8);
    // The delivered copy carries the date of the occurrence that fired, not the date of the next
    // one.
    QCOMPARE(m_got.last().fireDate, local(1, 10));
    Kit::Clock::advance(qint64(2) * 3600 * 1000); // 12:00
    QCOMPARE(m_got.size(), 2);
    QCOMPARE(m_got.last().alertBody, QStringLiteral("亲，您今天摇了吗~"));
    // The next day at the same times.
    Kit::Clock::advance(qint64(22) * 3600 * 1000); // day 2, 10:00
    QCOMPARE(m_got.size(), 3);
    QCOMPARE(m_got.last().fireDate, local(2, 10));
    Kit::Clock::advance(qint64(2) * 3600 * 1000);
    QCOMPARE(m_got.size(), 4);
    QCOMPARE(m_got.last().fireDate, local(2, 12));
    QCOMPARE(center.scheduledLocalNotifications().size(), 2);
    // Both reminders have fired on day 2 and moved on to day 3, where 10:00 again comes before
    // 12:00.
    QCOMPARE(center.scheduledLocalNotifications().first().fireDate, local(3, 10));
}

void tst_LocalNotifications::oneShotFiresOnceAndCancelStopsAll()
{
    auto &center = LocalNotifications::instance();
    center.scheduleLocalNotification(reminder(local(1, 9, 30), 7, false));
    center.scheduleLocalNotification(reminder(local(1, 11), 8, true));
    Kit::Clock::advance(qint64(3600) * 1000);
    // At 10:00 the 09:30 one-shot has fired and left the list, while the 11:00 daily one is still
    // pending.
    QCOMPARE(m_got.size(), 1);
    QCOMPARE(center.scheduledLocalNotifications().size(), 1);
    center.cancelAllLocalNotifications();
    QVERIFY(center.scheduledLocalNotifications().isEmpty());
    // Two days take the clock to 10:00 on day 3, past two 11:00 marks at which the cancelled
    // reminder would have fired.
    Kit::Clock::advance(qint64(48) * 3600 * 1000);
    QCOMPARE(m_got.size(), 1);
    // A moment already past fires at once (on the next due check); a daily one starts on the
    // next day still to come.
    center.scheduleLocalNotification(reminder(Kit::Clock::now().addSecs(-60), 7, false));
    // Moving by zero runs the due check without changing the time.
    Kit::Clock::advance(0);
    QCOMPARE(m_got.size(), 2);
    center.scheduleLocalNotification(reminder(local(1, 8), 8, true));
    // The clock stands at 10:00 on day 3, so 08:00 of that day is over and the first occurrence is
    // on day 4.
    QCOMPARE(center.scheduledLocalNotifications().first().fireDate, local(4, 8));
    center.cancelAllLocalNotifications();
    // An invalid date is not scheduled.
    center.scheduleLocalNotification(reminder(QDateTime(), 7, true));
    QVERIFY(center.scheduledLocalNotifications().isEmpty());
}

void tst_LocalNotifications::missedDaysAreNotDeliveredAgain()
{
    auto &center = LocalNotifications::instance();
    center.scheduleLocalNotification(reminder(local(1, 12), 7, true));
    // The clock jumps five days (the machine slept): within a minute one delivery, then the
    // next noon.
    Kit::Clock::setNow(local(6, 15));
    Kit::Clock::advance(60 * 1000);
    QCOMPARE(m_got.size(), 1);
    // It is now 15:01 on day 6. Six noons have passed, day 6 included, but they gave a single
    // delivery, and the next is noon on day 7.
    QCOMPARE(center.scheduledLocalNotifications().first().fireDate, local(7, 12));
}

void tst_LocalNotifications::dueNotificationsWaitForTheHandler()
{
    auto &center = LocalNotifications::instance();
    center.setHandler({});
    center.scheduleLocalNotification(reminder(local(1, 9, 5), 8, false));
    Kit::Clock::advance(qint64(10) * 60 * 1000);
    QVERIFY(m_got.isEmpty());
    // Setting a handler delivers what is waiting within the call itself: the clock does not move
    // before the count is checked.
    center.setHandler([this](const LocalNotification &n) { m_got << n; });
    QCOMPARE(m_got.size(), 1);
}

void tst_LocalNotifications::handlerMayRescheduleWhileDelivering()
{
    auto &center = LocalNotifications::instance();
    // Limits the replacement to the first delivery; without it the noon reminder would cancel and
    // reschedule itself as well.
    bool replaced = false;
    center.setHandler([&](const LocalNotification &n) {
        m_got << n;
        if (replaced)
            return;
        replaced = true;
        // What the daily-reminder set-up does: replace everything.
        center.cancelAllLocalNotifications();
        center.scheduleLocalNotification(reminder(local(1, 12), 7, true));
    });
    center.scheduleLocalNotification(reminder(local(1, 9, 1), 8, false));
    // Ends 1 ms after 12:00. The 09:01 reminder fires, its handler schedules noon, and that new
    // reminder must still be delivered within this same advance, giving two in all.
    Kit::Clock::advance(qint64(3) * 3600 * 1000 + 1);
    QCOMPARE(m_got.size(), 2);
    QCOMPARE(m_got.last().userInfo.value(QStringLiteral("Typeid")).toInt(), 7);
}

MALL_TEST_MAIN(tst_LocalNotifications)
#include "tst_LocalNotifications.moc"
