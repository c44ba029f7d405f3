// Bounty tasks as their publisher handles them: the options offered when a task is written, and
// the cancellation of a stored task with the refund of a paid escrow.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

QJsonArray optionsOf(Store &store, const QString &kind)
{
    QJsonArray out;
    for (const QVariantMap &row : store.all(
             QStringLiteral("SELECT type, name FROM reward_task_options WHERE kind = ? ORDER BY position, id"), { kind }))
        out.append(QJsonObject{ { QStringLiteral("TYPE"), numberJson(row.value(QStringLiteral("type"))) },
                                { QStringLiteral("NAME"), textOf(row.value(QStringLiteral("name"))) } });
    return out;
}

Reply typeList(Context &c)
{
    return Reply::ok(QJsonObject{ { QStringLiteral("REWARD_TASK_TYPE"), optionsOf(c.store(), QStringLiteral("REWARD_TASK_TYPE")) },
                                  { QStringLiteral("REWARD_TYPE"), optionsOf(c.store(), QStringLiteral("REWARD_TYPE")) } });
}

// Only the publisher cancels, and only a task that waits for payment, was rejected or passed
// review; a paid escrow goes back to the publisher's pay account once, with the state change.
Reply cancelTask(Context &c)
{
    Store &store = c.store();
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    store.transaction();
    try {
        const auto refuse = [&store](const QString &code, const QString &message) {
            store.rollback();
            return Reply::fail(code, message);
        };
        const QVariantMap task = store.one(
            QStringLiteral("SELECT id, publisher_id, publish_state, pay_status, escrow FROM reward_tasks WHERE id = ?"), { taskId });
        if (task.isEmpty())
            return refuse(QStringLiteral("5001"), QStringLiteral("任务不存在"));
        if (task.value(QStringLiteral("publisher_id")).toLongLong() != c.sellerId())
            return refuse(QStringLiteral("5002"), QStringLiteral("只能取消自己发布的任务"));
        const int state = task.value(QStringLiteral("publish_state")).toInt();
        if (state != 2 && state != 3 && state != 4)
            return refuse(QStringLiteral("5003"), state == 6 ? QStringLiteral("任务已取消") : QStringLiteral("当前状态的任务不能取消"));
        store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 6 WHERE id = ?"), { taskId });
        if (task.value(QStringLiteral("pay_status")).toInt() == 1) {
            store.insert(QStringLiteral("INSERT INTO reward_task_refunds (task_id, seller_id, amount, create_time) "
                                        "VALUES (?, ?, ?, ?)"),
                         { taskId, c.sellerId(), task.value(QStringLiteral("escrow")).toLongLong(), c.beijingText() });
        }
        store.commit();
    } catch (const StoreError &) {
        store.rollback();
        throw;
    }
    return Reply::ok(QString(), QStringLiteral("取消成功"));
}

} // namespace

void registerBountyPublish(Dispatcher &d)
{
    const QString service = QStringLiteral("RewardTaskService");
    const QString method = QStringLiteral("CouponsMain");
    d.add(service, method, QStringLiteral("get_type_list"), Access::Seller, typeList);
    d.add(service, method, QStringLiteral("cancel_reward_task"), Access::Seller, cancelTask);
}

} // namespace Sandbox::Handlers
