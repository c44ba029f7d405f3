// The bounty publisher's actions as the sandbox serves them: the options offered when a task is
// written, and the cancellation of a stored task with the refund of its escrow.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonArray>
#include <QTest>

using namespace Sandbox;

namespace {

Sandbox::SoapClient::Result publishCall(Fixture &f, const QString &action, QJsonObject params,
                                        const SeedAccount &who = Seed::merchant)
{
    params.insert(QStringLiteral("RewardTaskAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"), params, who);
}

QJsonObject cancel(Fixture &f, const QString &taskId, const SeedAccount &who = Seed::merchant)
{
    return publishCall(f, QStringLiteral("cancel_reward_task"), { { QStringLiteral("t_id"), taskId } }, who).reply();
}

int stateOf(Fixture &f, qint64 taskId)
{
    return f.server.store().value(QStringLiteral("SELECT publish_state FROM reward_tasks WHERE id = ?"), { taskId }).toInt();
}

QList<QVariantMap> refundsOf(Fixture &f, qint64 taskId)
{
    return f.server.store().all(QStringLiteral("SELECT seller_id, amount FROM reward_task_refunds WHERE task_id = ?"), { taskId });
}

} // namespace

class tst_SandboxBountyPublish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionsComeFromTheTable();
    void cancelByState_data();
    void cancelByState();
    void onlyThePublisherCancels();
    void aRepeatChangesNothing();
};

void tst_SandboxBountyPublish::optionsComeFromTheTable()
{
    Fixture f;
    const QJsonObject reply = publishCall(f, QStringLiteral("get_type_list"), {}).reply();
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    const QJsonArray kinds = data.value(QStringLiteral("REWARD_TASK_TYPE")).toArray();
    QCOMPARE(kinds.size(), 2);
    QCOMPARE(kinds.at(0).toObject().value(QStringLiteral("TYPE")).toInt(), 0);
    QCOMPARE(kinds.at(1).toObject().value(QStringLiteral("NAME")).toString(), QStringLiteral("每人可参与多次"));
    const QJsonArray rewards = data.value(QStringLiteral("REWARD_TYPE")).toArray();
    QCOMPARE(rewards.size(), 2);
    QCOMPARE(rewards.at(0).toObject().value(QStringLiteral("NAME")).toString(), QStringLiteral("红包"));

    // A change of the table is what the next answer offers.
    f.server.store().exec(QStringLiteral("DELETE FROM reward_task_options WHERE kind = 'REWARD_TYPE'"));
    const QJsonObject after = publishCall(f, QStringLiteral("get_type_list"), {}).reply();
    QVERIFY(after.value(QStringLiteral("Data")).toObject().value(QStringLiteral("REWARD_TYPE")).toArray().isEmpty());
}

void tst_SandboxBountyPublish::cancelByState_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<qint64>("refundFen");
    QTest::newRow("waiting for payment, unpaid") << QStringLiteral("860002") << true << qint64(-1);
    QTest::newRow("rejected, paid 3 x 19.99") << QStringLiteral("860003") << true << qint64(5997);
    QTest::newRow("rejected, unpaid") << QStringLiteral("860004") << true << qint64(-1);
    QTest::newRow("passed, paid 10 x 1.50") << QStringLiteral("860005") << true << qint64(1500);
    QTest::newRow("under review") << QStringLiteral("860001") << false << qint64(-1);
    QTest::newRow("running") << QStringLiteral("750001") << false << qint64(-1);
    QTest::newRow("ended") << QStringLiteral("860006") << false << qint64(-1);
    QTest::newRow("cancelled") << QStringLiteral("860007") << false << qint64(-1);
    QTest::newRow("unknown") << QStringLiteral("869999") << false << qint64(-1);
}

void tst_SandboxBountyPublish::cancelByState()
{
    QFETCH(QString, task);
    QFETCH(bool, cancelled);
    QFETCH(qint64, refundFen);
    Fixture f;
    const qint64 id = task.toLongLong();
    const int before = stateOf(f, id);
    const QJsonObject reply = cancel(f, task);
    const QString code = reply.value(QStringLiteral("Code")).toString();
    if (!cancelled) {
        QVERIFY(code != u"0000");
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
        QCOMPARE(stateOf(f, id), before);
        QVERIFY(refundsOf(f, id).isEmpty());
        return;
    }
    QCOMPARE(code, QStringLiteral("0000"));
    QCOMPARE(stateOf(f, id), 6);
    const auto refunds = refundsOf(f, id);
    if (refundFen < 0) {
        QVERIFY(refunds.isEmpty());
    } else {
        QCOMPARE(refunds.size(), 1);
        QCOMPARE(refunds.first().value(QStringLiteral("amount")).toLongLong(), refundFen);
        QCOMPARE(refunds.first().value(QStringLiteral("seller_id")).toLongLong(), qint64(1002));
    }
}

void tst_SandboxBountyPublish::onlyThePublisherCancels()
{
    Fixture f;
    const QJsonObject reply = cancel(f, QStringLiteral("860003"), Seed::seller);
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(stateOf(f, 860003), 3);
    QVERIFY(refundsOf(f, 860003).isEmpty());
}

void tst_SandboxBountyPublish::aRepeatChangesNothing()
{
    Fixture f;
    QCOMPARE(cancel(f, QStringLiteral("860003")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject again = cancel(f, QStringLiteral("860003"));
    QVERIFY(again.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(again.value(QStringLiteral("Message")).toString(), QStringLiteral("任务已取消"));
    QCOMPARE(refundsOf(f, 860003).size(), 1);
}

MALL_TEST_MAIN(tst_SandboxBountyPublish)
#include "tst_SandboxBountyPublish.moc"
