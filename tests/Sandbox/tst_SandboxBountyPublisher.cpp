// The publisher's own bounty tasks as the sandbox serves them: the list tabs with figures from the
// real participations, paging, and one task's participations by state with their history, for
// the task's publisher only.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Sandbox;

namespace {

// Requests in these tests go out through this one helper: it adds the action name and the
// account's seller id, sends the call as that account and hands the reply object to ownTasks,
// ownTaskJoins or the test itself. Because params is taken by value, the caller's object stays as
// it was, and an action or seller_id already in it is replaced.
QJsonObject publisherCall(Fixture &f, const QString &action, QJsonObject params, const SeedAccount &who = Seed::merchant)
{
    params.insert(QStringLiteral("RewardTaskAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"), params, who).reply();
}

// The default size of 100 is meant to bring a whole tab in one page, so tests that compare a full
// count or search for an id hold only while a tab has at most 100 tasks. A reply without an array
// in "Data" comes back as an empty array.
QJsonArray ownTasks(Fixture &f, int tab, int page = 1, int size = 100)
{
    return publisherCall(f, QStringLiteral("get_reward_task_list_for_seller"),
                         { { QStringLiteral("state"), tab }, { QStringLiteral("curPage"), page }, { QStringLiteral("pageSize"), size } })
        .value(QStringLiteral("Data"))
        .toArray();
}

// An absent id gives an empty object, so isEmpty() on the result serves both as "not found" and as
// proof that a task is not shown.
QJsonObject taskIn(const QJsonArray &tasks, qint64 id)
{
    for (const QJsonValue &task : tasks)
        if (task.toObject().value(QStringLiteral("id")).toInteger() == id)
            return task.toObject();
    return {};
}

// The whole reply is returned, not just its rows, because the refusals are told by "Code". The
// page is fixed to the first ten, so longer lists show up as 10 rows.
QJsonObject ownTaskJoins(Fixture &f, qint64 taskId, int state, const SeedAccount &who = Seed::merchant)
{
    return publisherCall(f, QStringLiteral("get_join_detail_for_seller"),
                         { { QStringLiteral("t_id"), taskId }, { QStringLiteral("state"), state }, { QStringLiteral("curPage"), 1 },
                           { QStringLiteral("pageSize"), 10 } },
                         who);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Each test builds its own Fixture, so figures are given relative to the seeded tasks and not to
// an earlier test.
class tst_SandboxBountyPublisher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabsListTheOwnTasksByState_data();
    void tabsListTheOwnTasksByState();
    void figuresComeFromTheParticipations();
    void pagesFollowEachOther();
    void participationsByStateWithHistory_data();
    void participationsByStateWithHistory();
    void onlyThePublisherSeesTheParticipations();
    void aPassMovesTheFiguresAndTheRedPacket();
};

void tst_SandboxBountyPublisher::tabsListTheOwnTasksByState_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("all") << 0 << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
    // Tab numbers are not task states: tab 1 gathers four states while tab 2 holds only state 1.
    // Tabs 1 to 3 split the seven states of tab 0 without overlap, so a new state needs a place in
    // one of them and in the first row.
    QTest::newRow("not yet online") << 1 << QList<int> { 0, 2, 3, 4 };
    QTest::newRow("running") << 2 << QList<int> { 1 };
    QTest::newRow("ended") << 3 << QList<int> { 5, 6 };
}

void tst_SandboxBountyPublisher::tabsListTheOwnTasksByState()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, states);
    Fixture f;
    const QJsonArray tasks = ownTasks(f, tab);
    QStringList stateList;
    for (int s : states)
        stateList << QString::number(s);
    // The expected figure is counted in the store, so added seed tasks don't break the test. The
    // states are joined into the SQL text, "0,2,3,4" for tab 1, since one placeholder can't stand
    // for a list of varying length.
    const int expected = f.server.store().value(
        QStringLiteral("SELECT COUNT(*) FROM reward_tasks WHERE publisher_id = 1002 AND publish_state IN (%1)").arg(stateList.join(u','))).toInt();
    // With no matching seed task, the size comparison and the loop below would pass without
    // checking anything.
    QVERIFY(expected > 0);
    QCOMPARE(tasks.size(), expected);
    for (const QJsonValue &task : tasks)
        QVERIFY(states.contains(task.toObject().value(QStringLiteral("task_state")).toInt()));
    // Another publisher's tasks never show.
    QVERIFY(taskIn(tasks, 750002).isEmpty());
}

void tst_SandboxBountyPublisher::figuresComeFromTheParticipations()
{
    Fixture f;
    // Tab 2 lists only state 1, so finding the task here also shows that it is running.
    const QJsonObject task = taskIn(ownTasks(f, 2), 750021);
    QVERIFY(!task.isEmpty());
    // 50 shares: 25 waiting and one passed hold a share each; three takes by one participant.
    QCOMPARE(task.value(QStringLiteral("surplus_number")).toInt(), 50 - 26);
    // Waiting and passed participations make up the 26. The rejected and the abnormal one, which
    // participationsByStateWithHistory finds on the same task, are left out.
    QCOMPARE(task.value(QStringLiteral("join_count")).toInt(), 26);
    // Only the waiting participations count here, so this figure falls with a pass while
    // join_count's two parts merely shift.
    QCOMPARE(task.value(QStringLiteral("receive_count")).toInt(), 25);
    // The total is 50 shares at 18.00. Replies carry yuan, while the store keeps the same sum as
    // 90000 fen.
    QCOMPARE(task.value(QStringLiteral("task_amount")).toDouble(), 900.0);
    QCOMPARE(task.value(QStringLiteral("amount")).toDouble(), 18.0);
    QCOMPARE(task.value(QStringLiteral("reward_str")).toString(), QStringLiteral("赏金<18.00元>/次"));
    QCOMPARE(task.value(QStringLiteral("img_str")).toArray().size(), 6);
    QCOMPARE(task.value(QStringLiteral("t_type")).toInt(), 1);
    QCOMPARE(task.value(QStringLiteral("pay_status")).toInt(), 1);
}

void tst_SandboxBountyPublisher::pagesFollowEachOther()
{
    Fixture f;
    const QJsonArray all = ownTasks(f, 0);
    // More than ten tasks are needed, or the second page would be empty and second.first() would
    // have no element to return.
    QVERIFY(all.size() > 10);
    const QJsonArray first = ownTasks(f, 0, 1, 10);
    const QJsonArray second = ownTasks(f, 0, 2, 10);
    QCOMPARE(first.size(), 10);
    // With 13 tasks the second page holds 3, with 25 it holds 10. The template argument is spelled
    // out because 10 is an int and size() is a qsizetype.
    QCOMPARE(second.size(), std::min<qsizetype>(10, all.size() - 10));
    QCOMPARE(first.first(), all.at(0));
    // Page 2 of size 10 must start at index 10 of the unpaged list, which shows that no task is
    // skipped or repeated at the seam and that the order is the same in both calls.
    QCOMPARE(second.first(), all.at(10));
}

void tst_SandboxBountyPublisher::participationsByStateWithHistory_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("count");
    // State 0 means no filter. The counts in these rows are capped by the page size of 10 that
    // ownTaskJoins sends.
    QTest::newRow("all: the first ten") << 0 << 10;
    QTest::newRow("waiting: the first ten of 25") << 2 << 10;
    QTest::newRow("rejected") << 4 << 1;
    QTest::newRow("abnormal") << 12 << 1;
    QTest::newRow("done") << 5 << 1;
}

void tst_SandboxBountyPublisher::participationsByStateWithHistory()
{
    QFETCH(int, state);
    Fixture f;
    const QJsonObject reply = ownTaskJoins(f, 750021, state);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonArray rows = reply.value(QStringLiteral("Data")).toArray();
    // QTEST compares with the "count" column of the current row directly. The cast is needed
    // because that column is an int and both sides must have the same type.
    QTEST(int(rows.size()), "count");
    for (const QJsonValue &row : rows) {
        const QJsonObject join = row.toObject();
        QVERIFY(join.value(QStringLiteral("Id")).toInteger() > 0);
        // The unfiltered list mixes states, so there is no single value to compare with.
        if (state != 0)
            QCOMPARE(join.value(QStringLiteral("state")).toInt(), state);
        QVERIFY(join.value(QStringLiteral("review_list")).isArray());
        // No logo address may go out with the {base} marker still in it.
        QVERIFY(!join.value(QStringLiteral("logo_url")).toString().contains(QStringLiteral("{base}")));
    }
    if (state == 2) {
        // The resubmitted one: its current submission first, with six pictures, then the rejected one.
        const QJsonObject resubmitted = rows.first().toObject();
        const QJsonArray history = resubmitted.value(QStringLiteral("review_list")).toArray();
        // Taking the first row relies on the resubmitted participation leading the waiting list.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.at(0).toObject().value(QStringLiteral("review_content")).toString(), QString());
        QCOMPARE(history.at(0).toObject().value(QStringLiteral("img_str")).toArray().size(), 6);
        QCOMPARE(history.at(1).toObject().value(QStringLiteral("review_content")).toString(), QStringLiteral("照片不清晰，请重新上传"));
    }
    // On a participation row join_count is 3, while the task's own join_count is 26: the same key
    // carries a different figure in the two replies.
    if (state == 4)
        QCOMPARE(rows.first().toObject().value(QStringLiteral("join_count")).toInt(), 3);
}

void tst_SandboxBountyPublisher::onlyThePublisherSeesTheParticipations()
{
    Fixture f;
    // The same task and state as in the other tests, asked for by another account, so only the
    // caller can be the cause of the refusal.
    const QJsonObject stranger = ownTaskJoins(f, 750021, 0, Seed::seller);
    QVERIFY(stranger.value(QStringLiteral("Code")).toString() != u"0000");
    QVERIFY(stranger.value(QStringLiteral("Data")).toArray().isEmpty());
    // Here the caller is the usual publisher and the task id is one that must not be found.
    QVERIFY(ownTaskJoins(f, 999999, 0).value(QStringLiteral("Code")).toString() != u"0000");
}

void tst_SandboxBountyPublisher::aPassMovesTheFiguresAndTheRedPacket()
{
    Fixture f;
    const qint64 first = ownTaskJoins(f, 750021, 2).value(QStringLiteral("Data")).toArray().first().toObject().value(QStringLiteral("Id")).toInteger();
    // The 3 is the verdict "pass" as sent, not a participation state: passed participations are
    // listed under state 5.
    const QJsonObject passed = publisherCall(f, QStringLiteral("review_task"),
                                             { { QStringLiteral("state"), 3 }, { QStringLiteral("d_id"), first },
                                               { QStringLiteral("review_content"), QString() } });
    QCOMPARE(passed.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // A repeat changes nothing.
    QVERIFY(publisherCall(f, QStringLiteral("review_task"),
                          { { QStringLiteral("state"), 3 }, { QStringLiteral("d_id"), first }, { QStringLiteral("review_content"), QString() } })
                .value(QStringLiteral("Code"))
                .toString()
            != u"0000");
    const QJsonObject task = taskIn(ownTasks(f, 2), 750021);
    QCOMPARE(task.value(QStringLiteral("receive_count")).toInt(), 24);
    // The pass turns 25 waiting and 1 passed into 24 and 2. That is still 26 shares held, so the
    // number left doesn't move.
    QCOMPARE(task.value(QStringLiteral("surplus_number")).toInt(), 50 - 26);
    // One share of 18.00 is 1800 fen, which leaves 88200. The verdict was sent twice, so a second
    // payment would show here as 86400.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = 750021")).toLongLong(), qint64(90000 - 1800));
    // The waiting list now reaches the eleventh.
    const QJsonArray waiting = ownTaskJoins(f, 750021, 2).value(QStringLiteral("Data")).toArray();
    // The 24 still waiting fill the page of ten again, so only the changed first id shows that the
    // reviewed one has left.
    QCOMPARE(waiting.size(), 10);
    QVERIFY(waiting.first().toObject().value(QStringLiteral("Id")).toInteger() != first);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below,
// after the class.
MALL_TEST_MAIN(tst_SandboxBountyPublisher)
#include "tst_SandboxBountyPublisher.moc"
