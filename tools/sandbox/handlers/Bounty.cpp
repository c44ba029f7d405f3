// Bounty tasks as a taker sees them: the hall's task list in three orders, one task with the
// caller's own state for it, and a task's participants. Everything the caller sees is worked out
// from the participations on the sandbox clock.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/BountyCommon.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

using namespace BountyCommon;

// Serves bounty tasks to takers, reading the store and changing nothing in it. taskList and
// taskInfo select tasks through these shared columns, because takerView and taskJson read the row
// by these names; a column dropped here would reach the client as an empty value. takerView works
// out the caller's state from the joins table, and taskJson merges that view with the task row,
// the participants and the pictures. joinUsers works on the joins table alone. All three answer
// through okWithEscapedMarks, as titles, names and the reward line may hold marks.
const QString taskColumns = QStringLiteral(
    "t.id, t.title, t.icon, t.t_type, t.type, t.p_count, t.task_number, t.amount, t.hots, t.begin_time, t.end_time, "
    "t.create_time, t.publish_state, t.content, t.content_img, t.reward_type, t.is_sales, t.text_title, t.remark, "
    "t.img_count");

// What takerView finds out for one caller and one task. It is kept apart from the JSON so that
// taskInfo can adjust the state before taskJson writes it.
struct TakerView
{
    // Either the state of the caller's participation (2, 4 or 5) or one worked out from the task:
    // 0 new, 7 ended, 8 open to start, 9 the caller's takes used up, 10 no shares left.
    int taskState = 8;
    // How many times the caller has joined this task, in whatever state.
    qint64 joinState = 0;
    // The id of the participation the state is based on, null when the caller has none.
    QJsonValue detailId = QJsonValue::Null;
    qint64 surplus = 0;
};

// The caller's state for a task: its own latest participation first, then the task's limits.
TakerView takerView(Context &c, const QVariantMap &task, std::optional<qint64> ownDetail = std::nullopt)
{
    TakerView view;
    const qint64 taskId = task.value(QStringLiteral("id")).toLongLong();
    // Participations in state 2 or 5 use up a share; one in another state, such as 4, leaves its
    // share to others.
    const qint64 held = c.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? "
                                                       "AND state IN (2, 5)"),
                                        { taskId }).toLongLong();
    // With a task_number of 10 and 7 held shares, 3 are left. The floor at 0 covers a task with
    // more held shares than it offers.
    view.surplus = std::max<qint64>(0, task.value(QStringLiteral("task_number")).toLongLong() - held);
    // Newest first, so that first() is the latest participation; the id settles joins with the
    // same date.
    const QList<QVariantMap> mine = c.store().all(
        QStringLiteral("SELECT id, state FROM reward_task_joins WHERE task_id = ? AND seller_id = ? "
                       "ORDER BY join_date DESC, id DESC"),
        { taskId, c.sellerId() });
    view.joinState = mine.size();
    QVariantMap latest = mine.isEmpty() ? QVariantMap() : mine.first();
    // When the task was opened through one participation, that one decides the state instead of
    // the newest; if it is not among the caller's rows, the newest stays.
    if (ownDetail) {
        for (const QVariantMap &row : mine)
            if (row.value(QStringLiteral("id")).toLongLong() == *ownDetail)
                latest = row;
    }
    if (!latest.isEmpty())
        view.detailId = numberJson(latest.value(QStringLiteral("id")));
    const bool repeatable = task.value(QStringLiteral("t_type")).toInt() != 0;
    // Without a usable end time the task does not count as ended. The comparison uses the sandbox
    // clock, so moving that clock ends tasks too.
    const auto end = beijingMoment(task.value(QStringLiteral("end_time")));
    const bool ended = end && *end < c.now();
    const int latestState = latest.value(QStringLiteral("state")).toInt();
    // The order of these tests decides the answer. The limit comes first: with p_count 3 and three
    // joins the state is 9 even if the latest join is in state 5. It applies only to tasks whose
    // t_type is not 0.
    if (repeatable && mine.size() >= task.value(QStringLiteral("p_count")).toLongLong()) {
        view.taskState = 9;
    } else if (!latest.isEmpty() && (latestState == 2 || latestState == 4 || latestState == 5)) {
        // A participation in state 2, 4 or 5 outranks the task's end, so the caller still sees it
        // on an ended task. Other states fall through to the task's own limits.
        view.taskState = latestState;
    } else if (ended) {
        view.taskState = 7;
    } else if (view.surplus == 0) {
        view.taskState = 10;
    } else {
        // Counts joins in every state, unlike the held shares above: a task whose only join gave
        // its share back is open (8) and no longer new (0).
        const qint64 anyJoin = c.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ?"),
                                               { taskId }).toLongLong();
        // A task nobody has taken yet is new; one others took is open to start.
        view.taskState = anyJoin == 0 ? 0 : 8;
    }
    return view;
}

// The pictures of the 20 sellers who joined last. Grouping by seller shows someone who joined
// three times once, placed by the latest join.
QJsonArray joinDetail(Context &c, qint64 taskId)
{
    QJsonArray out;
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT seller_id, logo, MAX(join_date) AS last FROM reward_task_joins WHERE task_id = ? "
                       "GROUP BY seller_id ORDER BY last DESC LIMIT 20"),
        { taskId });
    for (const QVariantMap &row : rows)
        out.append(QJsonObject { { QStringLiteral("logo"), textOf(row.value(QStringLiteral("logo"))) } });
    return out;
}

// Writes one task in the client's field names. The state comes in ready-made through the view,
// while participants, avatars and pictures are queried here for each task.
QJsonObject taskJson(Context &c, const QVariantMap &task, const TakerView &view)
{
    const qint64 taskId = task.value(QStringLiteral("id")).toLongLong();
    const qint64 amount = task.value(QStringLiteral("amount")).toLongLong();
    const qint64 participants = c.store().value(QStringLiteral("SELECT COUNT(DISTINCT seller_id) FROM reward_task_joins "
                                                               "WHERE task_id = ?"),
                                                { taskId }).toLongLong();
    QJsonObject o;
    o.insert(QStringLiteral("id"), taskId);
    for (const char *key : { "title", "icon", "begin_time", "end_time", "create_time", "content", "text_title", "remark" })
        o.insert(QLatin1String(key), textOf(task.value(QLatin1String(key))));
    for (const char *key : { "t_type", "type", "p_count", "task_number", "reward_type", "is_sales", "img_count" })
        o.insert(QLatin1String(key), numberJson(task.value(QLatin1String(key))));
    // "state" is the task's publishing state, the same for everyone; "task_state" below is the
    // caller's own.
    o.insert(QStringLiteral("state"), numberJson(task.value(QStringLiteral("publish_state"))));
    o.insert(QStringLiteral("hots"), task.value(QStringLiteral("hots")).toDouble());
    o.insert(QStringLiteral("amount"), yuanJson(amount));
    // The amount is stored in fen and written in yuan, so 150 reads as 1.50 yuan. The "<" and ">"
    // are part of the text, which is why the reply must go through okWithEscapedMarks.
    o.insert(QStringLiteral("reward_str"), QStringLiteral("赏金<%1元>/次").arg(yuanText(amount)));
    const QVariant page = task.value(QStringLiteral("content_img"));
    // A missing page is passed on as JSON null, so it stays distinct from an empty text.
    o.insert(QStringLiteral("content_img"), page.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(page.toString()));
    o.insert(QStringLiteral("task_state"), view.taskState);
    o.insert(QStringLiteral("join_state"), view.joinState);
    o.insert(QStringLiteral("receive_state"), 0);
    o.insert(QStringLiteral("d_id"), view.detailId);
    o.insert(QStringLiteral("surplus_number"), view.surplus);
    // Counts different sellers over all states, whereas "join_state" counts the joins of this
    // caller.
    o.insert(QStringLiteral("join_count"), participants);
    const QJsonArray avatars = joinDetail(c, taskId);
    o.insert(QStringLiteral("join_detail"), avatars.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(avatars));
    QJsonArray images;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT img_url FROM reward_task_images WHERE task_id = ? "
                                                               "ORDER BY position, id"),
                                                { taskId }))
        images.append(QJsonObject { { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) } });
    o.insert(QStringLiteral("img_str"), images);
    return o;
}

// Pages through the tasks that are published and paid. Each row costs five or six further queries
// in takerView and taskJson, so a full page of 100 may run about 600.
Reply taskList(Context &c)
{
    const qint64 order = c.integer(QStringLiteral("order")).value_or(1);
    QString sort;
    // The clause becomes part of the SQL text and cannot be a bound value, so the request merely
    // chooses among these literals; an unknown order falls back to "hots". The closing id keeps
    // equal rows from switching pages.
    switch (order) {
    case 2: sort = QStringLiteral("t.create_time DESC, t.id DESC"); break;
    case 3: sort = QStringLiteral("t.amount DESC, t.id DESC"); break;
    default: sort = QStringLiteral("t.hots DESC, t.id DESC"); break;
    }
    const auto [page, size] = paging(c);
    QJsonArray tasks;
    // Page 3 with a size of 10 skips 20 rows.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT %1 FROM reward_tasks t WHERE t.publish_state = 1 AND t.pay_status = 1 "
                       "ORDER BY %2 LIMIT ? OFFSET ?")
            .arg(taskColumns, sort),
        { size, (page - 1) * size });
    for (const QVariantMap &task : rows)
        tasks.append(taskJson(c, task, takerView(c, task)));
    return okWithEscapedMarks(tasks);
}

// One task by its id, or by a participation of the caller's own.
Reply taskInfo(Context &c)
{
    const QString taskText = c.text(QStringLiteral("t_id")).trimmed();
    const QString detailText = c.text(QStringLiteral("detail_id")).trimmed();
    QVariantMap task;
    std::optional<qint64> ownDetail;
    // "t_id" takes precedence: when it is sent but is no number, the answer is 5001 even if a
    // "detail_id" came along.
    if (!taskText.isEmpty()) {
        bool ok = false;
        const qint64 id = taskText.toLongLong(&ok);
        if (ok)
            task = c.store().one(QStringLiteral("SELECT %1 FROM reward_tasks t WHERE t.id = ?").arg(taskColumns), { id });
    } else if (!detailText.isEmpty()) {
        bool ok = false;
        const qint64 detail = detailText.toLongLong(&ok);
        // The seller is part of the condition, so someone else's participation is answered like an
        // unknown one.
        const QVariantMap join = ok ? c.store().one(QStringLiteral("SELECT task_id FROM reward_task_joins WHERE id = ? AND seller_id = ?"),
                                                    { detail, c.sellerId() })
                                    : QVariantMap();
        if (!join.isEmpty()) {
            ownDetail = detail;
            // The task is read whatever its publishing state, so a participation still leads to
            // its task after the task has left the hall.
            task = c.store().one(QStringLiteral("SELECT %1 FROM reward_tasks t WHERE t.id = ?").arg(taskColumns),
                                 { join.value(QStringLiteral("task_id")) });
        }
    }
    if (task.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("任务不存在"), QJsonValue(QJsonValue::Null));
    TakerView view = takerView(c, task, ownDetail);
    // The detail page is where a task is taken: a task nobody took yet is open to start there,
    // while the lists mark it new.
    if (view.taskState == 0)
        view.taskState = 8;
    return okWithEscapedMarks(taskJson(c, task, view));
}

// A task's participants, one row each, with what their passed participations paid.
Reply joinUsers(Context &c)
{
    // Without a readable "t_id" the search runs for -1, and the reply is a list rather than a
    // failure.
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    const auto [page, size] = paging(c);
    QJsonArray users;
    // One row per seller, earliest joiner first. A seller with three takes at 50 fen, one of them
    // in state 5, gets a "takes" of 3 and a "total" of 50. Name and logo come from the latest
    // join, as they may have changed since the first.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT MIN(id) AS first_id, seller_id, MIN(join_date) AS first_date, COUNT(*) AS takes, "
                       "SUM(CASE WHEN state = 5 THEN reward ELSE 0 END) AS total, "
                       "(SELECT nick_name FROM reward_task_joins n WHERE n.task_id = j.task_id AND n.seller_id = j.seller_id "
                       " ORDER BY n.join_date DESC LIMIT 1) AS nick_name, "
                       "(SELECT logo FROM reward_task_joins n WHERE n.task_id = j.task_id AND n.seller_id = j.seller_id "
                       " ORDER BY n.join_date DESC LIMIT 1) AS logo "
                       "FROM reward_task_joins j WHERE task_id = ? GROUP BY seller_id "
                       "ORDER BY first_date, first_id LIMIT ? OFFSET ?"),
        { taskId, size, (page - 1) * size });
    for (const QVariantMap &row : rows) {
        users.append(QJsonObject { { QStringLiteral("id"), numberJson(row.value(QStringLiteral("first_id"))) },
                                   { QStringLiteral("seller_id"), numberJson(row.value(QStringLiteral("seller_id"))) },
                                   { QStringLiteral("logo"), textOf(row.value(QStringLiteral("logo"))) },
                                   { QStringLiteral("nick_name"), textOf(row.value(QStringLiteral("nick_name"))) },
                                   { QStringLiteral("total"), yuanJson(row.value(QStringLiteral("total")).toLongLong()) },
                                   { QStringLiteral("join_date"), textOf(row.value(QStringLiteral("first_date"))) },
                                   { QStringLiteral("join_count"), numberJson(row.value(QStringLiteral("takes"))) } });
    }
    return okWithEscapedMarks(users);
}

} // namespace

// The three actions share one service and method, so the action text alone tells them apart.
void registerBounty(Dispatcher &d)
{
    const QString service = QStringLiteral("RewardTaskService");
    const QString method = QStringLiteral("CouponsMain");
    d.add(service, method, QStringLiteral("get_reward_task_list"), Access::Seller, taskList);
    d.add(service, method, QStringLiteral("get_task_Info"), Access::Seller, taskInfo);
    d.add(service, method, QStringLiteral("get_reward_task_join_user_list"), Access::Seller, joinUsers);
}

} // namespace Sandbox::Handlers
