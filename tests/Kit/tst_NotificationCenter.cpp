/*
 * Tests a process-wide centre that passes named notifications from a poster to registered
 * observers. An observer registers a function under a name, optionally limited to one sender, and
 * a post calls the matching functions before it returns, in order of registration. Most of the
 * care goes into lifetimes: observers and senders are destroyed before a post or even during one,
 * and the centre must not call what is gone. As the centre is shared, tests leave it clean by
 * letting their observer objects die or by removing them.
 */
#include "Kit/NotificationCenter.h"
#include "TestMain.h"

#include <QtTest>

using Kit::Notification;
using Kit::NotificationCenter;

class tst_NotificationCenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delivery_data();
    void delivery();
    void synchronousInOrderWithUserInfo();
    void destroyedObserverHearsNothing();
    void removeObserverByNameOrAll();
    void destroyedFilterObjectMatchesNothing();
    void handlersMayChangeObserversWhileDelivering();
};

void tst_NotificationCenter::delivery_data()
{
    QTest::addColumn<QString>("observed");
    QTest::addColumn<bool>("filterOnSender"); // observe only notifications of `sender`
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("postedBy"); // 0 none, 1 sender, 2 another object
    QTest::addColumn<bool>("heard");

    QTest::newRow("same name") << "chooseView" << false << "chooseView" << 0 << true;
    QTest::newRow("other name") << "chooseView" << false << "mineView" << 0 << false;
    QTest::newRow("name is case sensitive") << "mineView" << false << "mineview" << 0 << false;
    QTest::newRow("any sender") << "chooseView" << false << "chooseView" << 2 << true;
    // The next three rows keep the same filter and name and change only the poster, so the outcome
    // depends on the sender alone. A post without a sender does not pass the filter either.
    QTest::newRow("filter, right sender") << "chooseView" << true << "chooseView" << 1 << true;
    QTest::newRow("filter, other sender") << "chooseView" << true << "chooseView" << 2 << false;
    QTest::newRow("filter, no sender") << "chooseView" << true << "chooseView" << 0 << false;
    QTest::newRow("every name") << "" << false << "downLine" << 0 << true;
}

void tst_NotificationCenter::delivery()
{
    QFETCH(QString, observed);
    QFETCH(bool, filterOnSender);
    QFETCH(QString, posted);
    QFETCH(int, postedBy);
    QFETCH(bool, heard);

    // Local to the row: destroying the observer at the end drops its registration, so rows do not
    // hear each other's posts.
    QObject observer, sender, other;
    int calls = 0;
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(
        &observer, observed,
        [&](const Notification &n) {
            ++calls;
            // A failure here is recorded but leaves only the lambda; the test function itself goes
            // on to the count below.
            QCOMPARE(n.name, posted);
        },
        filterOnSender ? &sender : nullptr);
    // Turns the row's number into a poster: 1 gives the object used as filter, 2 an unrelated one,
    // 0 none.
    QObject *by = postedBy == 1 ? &sender : postedBy == 2 ? &other : nullptr;
    center.postNotificationName(posted, by);
    QCOMPARE(calls, heard ? 1 : 0);
}

void tst_NotificationCenter::synchronousInOrderWithUserInfo()
{
    QObject first, second;
    QStringList order;
    QVariantMap received;
    QObject *receivedObject = nullptr;
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(&first, QStringLiteral("requestPayAPI"), [&](const Notification &n) {
        order << QStringLiteral("first");
        received = n.userInfo;
        receivedObject = n.object;
    });
    center.addObserver(&second, QStringLiteral("requestPayAPI"),
                       [&](const Notification &) { order << QStringLiteral("second"); });
    // The sender is itself an observer here. That has no effect on delivery, and the handler gets
    // the same pointer back as the notification's object.
    center.postNotificationName(QStringLiteral("requestPayAPI"), &second,
                                { { QStringLiteral("errCode"), -2 } });
    // Delivered before post returns, in the order of registration.
    QCOMPARE(order, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
    QCOMPARE(received.value(QStringLiteral("errCode")).toInt(), -2);
    QCOMPARE(receivedObject, &second);
}

void tst_NotificationCenter::destroyedObserverHearsNothing()
{
    auto &center = NotificationCenter::defaultCenter();
    // The centre may already hold registrations from elsewhere, so the test compares with this
    // count and not with zero.
    const int before = center.observerCount();
    int calls = 0;
    auto *observer = new QObject;
    center.addObserver(observer, QStringLiteral("LoginFail"),
                       [&](const Notification &) { ++calls; });
    center.addObserver(observer, QStringLiteral("downLine"),
                       [&](const Notification &) { ++calls; });
    // Registrations are counted, not objects: one observer under two names adds two.
    QCOMPARE(center.observerCount(), before + 2);
    // Deleting the object is all that happens; there is no removeObserver() call, and both
    // registrations must go by themselves.
    delete observer;
    QCOMPARE(center.observerCount(), before);
    center.postNotificationName(QStringLiteral("LoginFail"));
    center.postNotificationName(QStringLiteral("downLine"));
    QCOMPARE(calls, 0);
}

void tst_NotificationCenter::removeObserverByNameOrAll()
{
    auto &center = NotificationCenter::defaultCenter();
    QObject observer;
    QStringList heard;
    for (const char *name : { "cancelOrder", "completeOrde", "RefreshOrderView" }) {
        const QString n = QString::fromLatin1(name);
        // The name is captured by value because it ends with the loop pass, while the list is
        // shared by reference.
        center.addObserver(&observer, n, [&heard, n](const Notification &) { heard << n; });
    }
    // Given a name, removal touches that registration only; the same observer still hears its
    // other two names.
    center.removeObserver(&observer, QStringLiteral("completeOrde"));
    for (const char *name : { "cancelOrder", "completeOrde", "RefreshOrderView" })
        center.postNotificationName(QString::fromLatin1(name));
    QCOMPARE(heard,
             (QStringList { QStringLiteral("cancelOrder"), QStringLiteral("RefreshOrderView") }));

    heard.clear();
    // Without a name, everything the observer still has is removed.
    center.removeObserver(&observer);
    for (const char *name : { "cancelOrder", "completeOrde", "RefreshOrderView" })
        center.postNotificationName(QString::fromLatin1(name));
    QVERIFY(heard.isEmpty());
    // Removing what is not there is harmless.
    center.removeObserver(&observer);
    center.removeObserver(nullptr);
}

void tst_NotificationCenter::destroyedFilterObjectMatchesNothing()
{
    auto &center = NotificationCenter::defaultCenter();
    QObject observer;
    int calls = 0;
    auto *sender = new QObject;
    center.addObserver(
        &observer, QStringLiteral("GetAddressInfo"), [&](const Notification &) { ++calls; },
        sender);
    // A filter that turned into null would be dangerous in two ways: it could be taken for no
    // filter at all, or be equal to the null sender of a post without one. The two posts below
    // cover both, one without a sender and one from a new object.
    delete sender;
    center.postNotificationName(QStringLiteral("GetAddressInfo"));
    QObject another;
    center.postNotificationName(QStringLiteral("GetAddressInfo"), &another);
    QCOMPARE(calls, 0);
    center.removeObserver(&observer);
}

void tst_NotificationCenter::handlersMayChangeObserversWhileDelivering()
{
    auto &center = NotificationCenter::defaultCenter();
    // These two live on the heap because the handler deletes them during delivery; c and e stay on
    // the stack and are only removed and added.
    auto *a = new QObject;
    auto *b = new QObject;
    QObject c, e;
    QStringList heard;
    const QString name = QStringLiteral("HomePageViewRefresh");
    // a removes c, destroys b and itself, and adds e: only a hears this post, e the next.
    center.addObserver(a, name, [&](const Notification &) {
        // The handler goes on using its captures after it has deleted its own observer, so the
        // centre must keep the running function alive until it returns.
        heard << QStringLiteral("a");
        center.removeObserver(&c);
        delete b;
        delete a;
        center.addObserver(&e, name, [&](const Notification &) { heard << QStringLiteral("e"); });
    });
    center.addObserver(b, name, [&](const Notification &) { heard << QStringLiteral("b"); });
    center.addObserver(&c, name, [&](const Notification &) { heard << QStringLiteral("c"); });
    center.postNotificationName(name);
    // Observers b and c were registered when the post began and are still skipped, so the centre
    // has to check each registration just before calling it. The newly added e is left out of the
    // post in progress.
    QCOMPARE(heard, QStringList { QStringLiteral("a") });
    center.postNotificationName(name);
    // The second post finds only e, so the list grows by that one entry.
    QCOMPARE(heard, (QStringList { QStringLiteral("a"), QStringLiteral("e") }));

    // A handler that posts again is delivered to at once, nested.
    QObject d;
    QStringList nested;
    center.addObserver(&d, QStringLiteral("outer"), [&](const Notification &) {
        nested << QStringLiteral("outer");
        center.postNotificationName(QStringLiteral("inner"));
        nested << QStringLiteral("outer done");
    });
    center.addObserver(&d, QStringLiteral("inner"),
                       [&](const Notification &) { nested << QStringLiteral("inner"); });
    center.postNotificationName(QStringLiteral("outer"));
    // The inner entry stands between the two outer ones: the nested post runs to its end before
    // the outer handler continues. A queued delivery would have put it last.
    QCOMPARE(nested,
             (QStringList { QStringLiteral("outer"), QStringLiteral("inner"),
                            QStringLiteral("outer done") }));
}

MALL_TEST_GUILESS_MAIN(tst_NotificationCenter)
#include "tst_NotificationCenter.moc"
