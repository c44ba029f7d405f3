// Promotion: wealth tasks, their details and the reports of finished and shared share tasks.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

Reply wealthTasks(Context &c)
{
    QJsonArray tasks;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM wealth_tasks ORDER BY sort_order, Id"))) {
        tasks.append(QJsonObject{{QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id")))},
                                 {QStringLiteral("type_id"), numberJson(row.value(QStringLiteral("type_id")))},
                                 {QStringLiteral("name"), textOf(row.value(QStringLiteral("name")))},
                                 {QStringLiteral("state"), numberJson(row.value(QStringLiteral("state")))},
                                 {QStringLiteral("imgurl"), textOf(row.value(QStringLiteral("imgurl")))},
                                 {QStringLiteral("notice"), textOf(row.value(QStringLiteral("notice")))}});
    }
    return Reply::ok(tasks);
}

// The details of one task; a task that is not open says why in "Message".
Reply wealthTaskDetails(Context &c)
{
    const auto taskId = c.integer(QStringLiteral("wealthTask_id"));
    const QVariantMap task = c.store().one(QStringLiteral("SELECT * FROM wealth_tasks WHERE Id = ?"), {taskId.value_or(-1)});
    if (task.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("任务不存在"), QJsonArray());
    QJsonArray details;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM wealth_task_details WHERE task_id = ? ORDER BY Id"),
                                                {*taskId})) {
        details.append(QJsonObject{{QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id")))},
                                   {QStringLiteral("name"), textOf(row.value(QStringLiteral("name")))},
                                   {QStringLiteral("is_activity"), numberJson(row.value(QStringLiteral("is_activity")))},
                                   {QStringLiteral("linkurl"), textOf(row.value(QStringLiteral("linkurl")))},
                                   {QStringLiteral("imgurl"), textOf(row.value(QStringLiteral("imgurl")))}});
    }
    if (task.value(QStringLiteral("state")).toInt() != 1) {
        const QString notice = textOf(task.value(QStringLiteral("notice")));
        return Reply::ok(details, notice.isEmpty() ? QStringLiteral("活动暂未开放") : notice);
    }
    return Reply::ok(details);
}

Reply taskFinished(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO task_reports (seller_id, t_type, n_task_id, share_type, share_true, "
                                    "reported_at) VALUES (?, ?, ?, ?, ?, ?)"),
                     {c.sellerId(), c.params().value(QStringLiteral("t_type")).toVariant(),
                      c.params().value(QStringLiteral("n_task_id")).toVariant(),
                      c.params().value(QStringLiteral("share_type")).toVariant(),
                      c.params().value(QStringLiteral("share_true")).toVariant(), c.beijingText()});
    return Reply::ok();
}

// A share task the seller has shared (the share panel reports it once the share is done).
Reply shareTaskShared(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO share_task_reports (seller_id, share_id, reported_at) "
                                    "VALUES (?, ?, ?)"),
                     {c.sellerId(), c.params().value(QStringLiteral("share_id")).toVariant(), c.beijingText()});
    return Reply::ok();
}

} // namespace

void registerPromotion(Dispatcher &d)
{
    const QString service = QStringLiteral("ActivityService");
    const QString method = QStringLiteral("ActivityMain");
    d.add(service, method, QStringLiteral("get_wealth_task"), Access::Seller, wealthTasks);
    d.add(service, method, QStringLiteral("get_wealth_detail_task"), Access::Seller, wealthTaskDetails);
    d.add(service, method, QStringLiteral("set_total_task_finished"), Access::Seller, taskFinished);
    d.add(QStringLiteral("PlayEarn"), method, QStringLiteral("change_share_state"), Access::Seller, shareTaskShared);
}

} // namespace Sandbox::Handlers
