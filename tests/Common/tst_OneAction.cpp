// One action at a time: a second tap while one is out sends nothing, and every way an action can end
// lets the next one start.
#include "TestMain.h"

#include "Common/OneAction.h"

#include <QTest>

#include <optional>

class tst_OneAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsSo_data();
    void endsSo();
    void secondTapWhileOutSendsNothing();
    void doneOutlivesItsOwner();
    void runningChangesAreTold();
};

enum class End { Called, CalledTwiceByCopies, DroppedUncalled, RefusedBeforeSending, NeverYet };
Q_DECLARE_METATYPE(End)

void tst_OneAction::endsSo_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("nextRuns");
    QTest::newRow("completion calls done") << End::Called << true;
    QTest::newRow("two copies called: ended once") << End::CalledTwiceByCopies << true;
    // A request deleted with its page, whose completion never ran.
    QTest::newRow("completion dropped uncalled") << End::DroppedUncalled << true;
    QTest::newRow("refused before any request") << End::RefusedBeforeSending << true;
    QTest::newRow("reply still out") << End::NeverYet << false;
}

void tst_OneAction::endsSo()
{
    QFETCH(End, end);
    QFETCH(bool, nextRuns);

    OneAction action;
    std::optional<std::function<void()>> completion;
    QVERIFY(action.run([&](OneAction::Done done) {
        if (end != End::RefusedBeforeSending)
            completion = [done] { done(); };
    }));
    switch (end) {
    case End::Called:
        (*completion)();
        break;
    case End::CalledTwiceByCopies: {
        const auto copy = *completion;
        (*completion)();
        QVERIFY(!action.isRunning());
        // A later action must not be ended by the first one's second call.
        QVERIFY(action.run([&](OneAction::Done done) { completion = [done] { done(); }; }));
        copy();
        QVERIFY(action.isRunning());
        (*completion)();
        break;
    }
    case End::DroppedUncalled:
        completion.reset();
        break;
    case End::RefusedBeforeSending:
    case End::NeverYet:
        break;
    }
    QCOMPARE(action.isRunning(), !nextRuns);
    int sent = 0;
    QCOMPARE(action.run([&](OneAction::Done) { ++sent; }), nextRuns);
    QCOMPARE(sent, nextRuns ? 1 : 0);
}

void tst_OneAction::secondTapWhileOutSendsNothing()
{
    OneAction action;
    int sent = 0;
    std::function<void()> reply;
    const auto tap = [&] {
        action.run([&](OneAction::Done done) {
            ++sent;
            reply = [done] { done(); };
        });
    };
    tap();
    tap();
    tap();
    QCOMPARE(sent, 1);
    reply();
    reply = nullptr;
    tap();
    QCOMPARE(sent, 2);
}

void tst_OneAction::doneOutlivesItsOwner()
{
    std::function<void()> late;
    int told = 0;
    {
        OneAction action;
        action.onRunningChanged([&](bool) { ++told; });
        action.run([&](OneAction::Done done) { late = [done] { done(); }; });
        QCOMPARE(told, 1);
    }
    // The page and its action are gone; the reply that still comes touches neither.
    late();
    late = nullptr;
    QCOMPARE(told, 1);
}

void tst_OneAction::runningChangesAreTold()
{
    OneAction action;
    QList<bool> seen;
    action.onRunningChanged([&](bool running) { seen << running; });
    std::function<void()> reply;
    action.run([&](OneAction::Done done) { reply = [done] { done(); }; });
    action.run([&](OneAction::Done) { QFAIL("sent while one was out"); });
    reply();
    reply = nullptr;
    QCOMPARE(seen, (QList<bool> { true, false }));
    // The change callback may start the next action at once.
    action.onRunningChanged([&](bool running) {
        seen << running;
        if (!running && seen.size() < 6)
            action.run([&](OneAction::Done) { });
    });
    action.run([&](OneAction::Done) { });
    QCOMPARE(seen, (QList<bool> { true, false, true, false, true, false }));
    QVERIFY(!action.isRunning());
}

MALL_TEST_GUILESS_MAIN(tst_OneAction)
#include "tst_OneAction.moc"
