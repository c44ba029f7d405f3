// The bounty tasks as the sandbox serves them to a taker: the hall's list in three orders and
// pages, each task with the caller's own state worked out from the participations, one task by
// its id or by the caller's own participation, and a task's participants with their rewards.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonArray>
#include <QTest>

using namespace Sandbox;

namespace {

const QString bountyService = QStringLiteral("RewardTaskService");
const QString bountyMethod = QStringLiteral("CouponsMain");

// The caller appears twice on purpose: `who` supplies the seller_id in the parameters and is also
// the account handed to asSeller, so the two cannot disagree. `params` is taken by value, so the
// inserts touch a copy, and they replace a caller's own entry of the same key.
Sandbox::SoapClient::Result bountyCall(Fixture &f, const QString &action, QJsonObject params,
                                       const SeedAccount &who = Seed::seller)
{
    params.insert(QStringLiteral("RewardTaskAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(bountyService, bountyMethod, params, who);
}

// Reduces the reply to its Data rows. A refused call has no array there and comes back as an empty
// page, so a caller has to compare the number of rows where it expects some.
QJsonArray taskPage(Fixture &f, int order, int page)
{
    return bountyCall(f, QStringLiteral("get_reward_task_list"),
                      { { QStringLiteral("order"), order }, { QStringLiteral("curPage"), page }, { QStringLiteral("pageSize"), 10 } })
        .reply().value(QStringLiteral("Data")).toArray();
}

// Both ids are sent each time, with an empty string for the one not used. The whole reply is
// returned rather than its Data, because the refusal tests need the Code.
QJsonObject taskInfo(Fixture &f, const QString &taskId, const QString &detailId = QString(),
                     const SeedAccount &who = Seed::seller)
{
    return bountyCall(f, QStringLiteral("get_task_Info"),
                      { { QStringLiteral("t_id"), taskId }, { QStringLiteral("detail_id"), detailId } }, who)
        .reply();
}

} // namespace

// Each test builds its own Fixture and mostly reads, so no test depends on another. The expected
// numbers (25 listed tasks, 23 participants of 750010, the ids 7500xx) come from the seeded data
// and have to change together with it.
class tst_SandboxBounty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listPagesInEachOrder_data();
    void listPagesInEachOrder();
    void callerSeesEveryState_data();
    void callerSeesEveryState();
    void rewardLineCarriesItsMarks();
    void taskByOwnParticipationOnly();
    void participantsPagedWithRewardsInFen();
    void escrowHoldsEveryShare();
};

void tst_SandboxBounty::listPagesInEachOrder_data()
{
    QTest::addColumn<int>("order");
    // The reply field whose values must not rise from one row to the next when the list is asked
    // for in this order.
    QTest::addColumn<QString>("key");
    QTest::newRow("1 heat") << 1 << "hots";
    QTest::newRow("2 newest") << 2 << "create_time";
    QTest::newRow("3 reward") << 3 << "amount";
}

void tst_SandboxBounty::listPagesInEachOrder()
{
    QFETCH(int, order);
    QFETCH(QString, key);
    Fixture f;
    QList<QJsonObject> all;
    QSet<int> ids;
    // 25 tasks at 10 a page make 10, 10 and 5 rows. The fourth page lies past the end and must be
    // empty instead of repeating the last rows.
    for (int page = 1; page <= 4; ++page) {
        const QJsonArray rows = taskPage(f, order, page);
        QCOMPARE(rows.size(), page < 3 ? 10 : page == 3 ? 5 : 0);
        for (const QJsonValue &row : rows) {
            all.append(row.toObject());
            ids.insert(row.toObject().value(QStringLiteral("id")).toInt());
        }
    }
    // 25 rows were read, so 25 distinct ids show that no task came back on two pages and pushed
    // another one out.
    QCOMPARE(ids.size(), 25);
    // `all` joins the pages, so the last row of one page is also compared with the first row of
    // the next. Equal neighbours are allowed.
    for (int i = 1; i < all.size(); ++i) {
        const QJsonValue a = all.at(i - 1).value(key);
        const QJsonValue b = all.at(i).value(key);
        if (a.isString())
            QVERIFY2(a.toString() >= b.toString(), qPrintable(QStringLiteral("%1 before %2").arg(a.toString(), b.toString())));
        else
            QVERIFY2(a.toDouble() >= b.toDouble(), qPrintable(QStringLiteral("%1 before %2").arg(a.toDouble()).arg(b.toDouble())));
    }
}

void tst_SandboxBounty::callerSeesEveryState_data()
{
    QTest::addColumn<QString>("taskId");
    QTest::addColumn<int>("taskState");
    QTest::addColumn<int>("joinState");
    QTest::addColumn<int>("surplus");
    // The state in the list, kept apart from taskState because the two differ in the first row: 0
    // in the list, 8 on the detail page.
    QTest::addColumn<int>("listState");
    // A task nobody took is marked new in the lists and open to start on its detail page.
    QTest::newRow("new: nobody took it") << "750001" << 8 << 0 << 50 << 0;
    // A participation under review holds a share, so 49 of 50 are left. The rejected one in the
    // next row has given its share back, which leaves 50.
    QTest::newRow("under review") << "750002" << 2 << 1 << 49 << 2;
    QTest::newRow("rejected: no share held") << "750003" << 4 << 1 << 50 << 4;
    QTest::newRow("done") << "750004" << 5 << 1 << 49 << 5;
    QTest::newRow("ended") << "750005" << 7 << 0 << 50 << 7;
    QTest::newRow("open to start") << "750006" << 8 << 0 << 49 << 8;
    QTest::newRow("own limit of a repeatable task") << "750007" << 9 << 2 << 48 << 9;
    QTest::newRow("all shares taken") << "750008" << 10 << 0 << 0 << 10;
    QTest::newRow("repeatable, latest under review") << "750010" << 2 << 3 << 19 << 2;
}

void tst_SandboxBounty::callerSeesEveryState()
{
    QFETCH(QString, taskId);
    QFETCH(int, taskState);
    QFETCH(int, joinState);
    QFETCH(int, surplus);
    QFETCH(int, listState);
    Fixture f;
    const QJsonObject reply = taskInfo(f, taskId);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject task = reply.value(QStringLiteral("Data")).toObject();
    QCOMPARE(task.value(QStringLiteral("task_state")).toInt(), taskState);
    QCOMPARE(task.value(QStringLiteral("join_state")).toInt(), joinState);
    QCOMPARE(task.value(QStringLiteral("surplus_number")).toInt(), surplus);
    // The list shows the caller's state too.
    bool listed = false;
    // Three pages of 10 cover the 25 listed tasks. The order does not matter here, since rows are
    // matched by id.
    for (int page = 1; page <= 3; ++page)
        for (const QJsonValue &row : taskPage(f, 1, page))
            if (row.toObject().value(QStringLiteral("id")).toInt() == taskId.toInt()) {
                listed = true;
                QCOMPARE(row.toObject().value(QStringLiteral("task_state")).toInt(), listState);
            }
    // The comparison above runs only for a matching row, so a task missing from the list would
    // pass unnoticed without this check.
    QVERIFY(listed);
    // Another caller who never took it sees the task open or new.
    const QJsonObject other = taskInfo(f, taskId, QString(), Seed::promoterCertified).value(QStringLiteral("Data")).toObject();
    // Ended (7), open (8) and all shares taken (10) follow from the task itself. The states 2, 4,
    // 5 and 9 come from the first caller's participations and must not show up for someone else.
    QVERIFY(QList<int>({ 7, 8, 10 }).contains(other.value(QStringLiteral("task_state")).toInt()));
}

void tst_SandboxBounty::rewardLineCarriesItsMarks()
{
    Fixture f;
    // The whole result is kept because the escapes can be seen only in the raw text; parsing the
    // reply turns them back into plain characters.
    const auto result = bountyCall(f, QStringLiteral("get_task_Info"), { { QStringLiteral("t_id"), QStringLiteral("750004") } });
    // The marks travel as \u escapes, which the client reads without decoding XML entities.
    QVERIFY(result.resultText.contains(QStringLiteral("\\u003c")));
    QVERIFY(!result.resultText.contains(QStringLiteral("&lt;")));
    const QJsonObject task = result.reply().value(QStringLiteral("Data")).toObject();
    QCOMPARE(task.value(QStringLiteral("reward_str")).toString(), QStringLiteral("赏金<12.50元>/次"));
    QCOMPARE(task.value(QStringLiteral("amount")).toDouble(), 12.5);
}

void tst_SandboxBounty::taskByOwnParticipationOnly()
{
    Fixture f;
    // 750101 is seller 1001's participation of 750002.
    const QJsonObject own = taskInfo(f, QString(), QStringLiteral("750101"));
    QCOMPARE(own.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(own.value(QStringLiteral("Data")).toObject().value(QStringLiteral("id")).toInt(), 750002);
    QCOMPARE(own.value(QStringLiteral("Data")).toObject().value(QStringLiteral("d_id")).toInt(), 750101);
    // The same participation asked for by another account gives 5001, the code that an unknown
    // task and a request with neither id also get.
    const QJsonObject other = taskInfo(f, QString(), QStringLiteral("750101"), Seed::merchant);
    QCOMPARE(other.value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    QCOMPARE(taskInfo(f, QStringLiteral("999999")).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    QCOMPARE(taskInfo(f, QString(), QString()).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
}

void tst_SandboxBounty::participantsPagedWithRewardsInFen()
{
    Fixture f;
    QList<QJsonObject> users;
    for (int page = 1; page <= 4; ++page) {
        const QJsonArray rows = bountyCall(f, QStringLiteral("get_reward_task_join_user_list"),
                                           { { QStringLiteral("t_id"), 750010 }, { QStringLiteral("curPage"), page },
                                             { QStringLiteral("pageSize"), 10 } })
                                    .reply().value(QStringLiteral("Data")).toArray();
        // 23 participants make pages of 10, 10 and 3 rows, then an empty one.
        QCOMPARE(rows.size(), page < 3 ? 10 : page == 3 ? 3 : 0);
        for (const QJsonValue &row : rows)
            users.append(row.toObject());
    }
    QCOMPARE(users.first().value(QStringLiteral("seller_id")).toInt(), 1001);
    QCOMPARE(users.first().value(QStringLiteral("join_count")).toInt(), 3);
    // Only the passed participations count: 12.50 and 0.00, not the one under review.
    QCOMPARE(users.first().value(QStringLiteral("total")).toDouble(), 12.5);
    // Totals arrive in yuan as doubles, so each is rounded to whole fen before adding: 12.5
    // becomes 1250. Rounding matters, as 19.99 * 100 falls just under 1999 and a cast would cut it
    // to 1998.
    qint64 fen = 0;
    for (const QJsonObject &user : users)
        fen += qRound64(user.value(QStringLiteral("total")).toDouble() * 100);
    // Rewards are stored in fen and state 5 marks a passed participation, so the sum over all
    // pages must equal this one exactly.
    const qint64 stored = f.server.store().value(QStringLiteral(
        "SELECT SUM(reward) FROM reward_task_joins WHERE task_id = 750010 AND state = 5")).toLongLong();
    QCOMPARE(fen, stored);
}

void tst_SandboxBounty::escrowHoldsEveryShare()
{
    Fixture f;
    // Counts the published tasks that break the rule, so 0 means that every one is paid and holds
    // shares times reward.
    QCOMPARE(f.server.store().value(QStringLiteral(
                 "SELECT COUNT(*) FROM reward_tasks WHERE publish_state = 1 "
                 "AND (escrow != task_number * amount OR pay_status != 1)")).toInt(),
             0);
    // The count above would be 0 for an empty table as well; two publishers show that there are
    // tasks in it.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(DISTINCT publisher_id) FROM reward_tasks")).toInt(), 2);
}

// The class with Q_OBJECT is declared in this .cpp file, so its generated .moc has to be included
// here, after the class.
MALL_TEST_MAIN(tst_SandboxBounty)
#include "tst_SandboxBounty.moc"
