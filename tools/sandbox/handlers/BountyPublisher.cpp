// Bounty tasks as their publisher follows them: the own tasks by list tab with figures worked out
// from the real participations, and one own task's participations by state with their history.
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

// Passes the reason twice, so that the same text is found in both places where a page may read a
// refusal.
Reply publisherRefusal(const QString &reason)
{
    return Reply::fail(QStringLiteral("5001"), reason, reason);
}

// The publishing states a list tab shows: all, not yet running, running, ended.
QString tabFilter(qint64 tab)
{
    // The fragment is spliced into the WHERE clause of ownTaskList directly before ORDER BY, so it
    // has to begin with AND and end with a space. Only these fixed texts reach the SQL, not the
    // tab number itself. An unknown tab such as 9 gets the empty fragment and so lists everything,
    // like tab 0.
    switch (tab) {
    case 1: return QStringLiteral("AND publish_state IN (0, 2, 3, 4) ");
    case 2: return QStringLiteral("AND publish_state = 1 ");
    case 3: return QStringLiteral("AND publish_state IN (5, 6) ");
    default: return QString();
    }
}

// Pictures sharing a position are ordered by id, which keeps the order stable. A task without
// pictures yields an empty array, not null.
QJsonArray taskImages(Store &store, qint64 taskId)
{
    QJsonArray images;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT img_url FROM reward_task_images WHERE task_id = ? ORDER BY position, id"),
                                            { taskId }))
        images.append(QJsonObject { { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) } });
    return images;
}

// Expects a complete reward_tasks row, as the SELECT * of ownTaskList delivers. The share and
// participation figures are counted afresh from reward_task_joins, so there is no stored counter
// to keep in step, at the price of several queries for each listed task.
QJsonObject ownTaskJson(Store &store, const QVariantMap &task)
{
    const qint64 taskId = task.value(QStringLiteral("id")).toLongLong();
    const qint64 shares = task.value(QStringLiteral("task_number")).toLongLong();
    const qint64 amount = task.value(QStringLiteral("amount")).toLongLong();
    // Shares held by a waiting or passed submission are no longer open.
    const qint64 held = store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND state IN (2, 5)"),
                                    { taskId }).toLongLong();
    // A waiting submission counts here and in held as well. A rejected one (state 4) is in
    // neither, which is how its share becomes open again.
    const qint64 waiting = store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND state = 2"),
                                       { taskId }).toLongLong();
    // Counts sellers, not participations: a seller who took the task three times adds 1. The
    // join_count of ownTaskJoins is a different figure, the takes of one seller.
    const qint64 participants = store.value(QStringLiteral("SELECT COUNT(DISTINCT seller_id) FROM reward_task_joins WHERE task_id = ?"),
                                            { taskId }).toLongLong();
    QJsonObject o;
    o.insert(QStringLiteral("id"), taskId);
    // The keys equal the column names. They are split in two lists by the JSON type sent: these as
    // texts, the next ones as numbers.
    for (const char *key : { "title", "icon", "begin_time", "end_time", "create_time", "content", "reward_name", "review_content",
                             "mobile" })
        o.insert(QLatin1String(key), textOf(task.value(QLatin1String(key))));
    for (const char *key : { "type", "p_count", "task_number", "reward_type", "is_sales", "is_auto", "client_type", "pay_status" })
        o.insert(QLatin1String(key), numberJson(task.value(QLatin1String(key))));
    o.insert(QStringLiteral("t_type"), numberJson(task.value(QStringLiteral("t_type"))));
    // The counts of proof pictures travel as numbers; the client keeps them as texts.
    o.insert(QStringLiteral("min_num_img"), numberJson(task.value(QStringLiteral("min_num_img"))));
    o.insert(QStringLiteral("img_count"), numberJson(task.value(QStringLiteral("img_count"))));
    // Here task_state is the publishing state of the task. In taskDetailInfo the same key carries
    // the state of a participation.
    o.insert(QStringLiteral("task_state"), numberJson(task.value(QStringLiteral("publish_state"))));
    o.insert(QStringLiteral("hots"), task.value(QStringLiteral("hots")).toDouble());
    o.insert(QStringLiteral("amount"), yuanJson(amount));
    // The whole reward of the task, whatever has been paid already. The product is formed on the
    // stored integers before conversion: 10 shares with an amount of 500 hand 5000 to yuanJson.
    o.insert(QStringLiteral("task_amount"), yuanJson(shares * amount));
    o.insert(QStringLiteral("reward_str"), QStringLiteral("赏金<%1元>/次").arg(yuanText(amount)));
    // With 10 shares, 3 waiting and 1 passed, 6 remain. The lower bound keeps the number from
    // going negative should more submissions be held than there are shares.
    o.insert(QStringLiteral("surplus_number"), std::max<qint64>(0, shares - held));
    o.insert(QStringLiteral("join_count"), participants);
    o.insert(QStringLiteral("receive_count"), waiting);
    o.insert(QStringLiteral("img_str"), taskImages(store, taskId));
    return o;
}

// The caller's own tasks of one list tab ("state" 0 all, 1 not yet running, 2 running, 3 ended),
// newest first, page by page.
Reply ownTaskList(Context &c)
{
    const auto [page, size] = paging(c);
    // A missing create_time counts as empty text and sorts last. The id breaks ties between equal
    // times, so that a task keeps its place from page to page. Page 3 with size 20 skips (3 - 1) *
    // 20 = 40 rows.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM reward_tasks WHERE publisher_id = ? %1ORDER BY COALESCE(create_time, '') DESC, id DESC "
                       "LIMIT ? OFFSET ?")
            .arg(tabFilter(c.integer(QStringLiteral("state")).value_or(0))),
        { c.sellerId(), size, (page - 1) * size });
    QJsonArray out;
    for (const QVariantMap &row : rows)
        out.append(ownTaskJson(c.store(), row));
    return okWithEscapedMarks(out);
}

// submitTask adds one row per submission, so the highest id is the current one and the older rows
// show what was rejected before it.
QJsonArray reviewHistory(Store &store, qint64 joinId)
{
    QJsonArray history;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT * FROM reward_task_reviews WHERE join_id = ? ORDER BY id DESC"), { joinId })) {
        QJsonArray images;
        // The column holds JSON text. Empty or unreadable text parses to a document whose array is
        // empty, so such a row simply has no pictures. Only img_url is carried over.
        for (const QJsonValue &entry : QJsonDocument::fromJson(row.value(QStringLiteral("img_str")).toString().toUtf8()).array())
            images.append(QJsonObject { { QStringLiteral("img_url"), entry.toObject().value(QStringLiteral("img_url")).toString() } });
        // While a submission waits, its review_date and review_content are the empty texts
        // submitTask stored. After a pass the date is set and the content stays empty.
        history.append(QJsonObject { { QStringLiteral("submit_date"), textOf(row.value(QStringLiteral("submit_date"))) },
                                     { QStringLiteral("submit_content"), textOf(row.value(QStringLiteral("submit_content"))) },
                                     { QStringLiteral("img_str"), images },
                                     { QStringLiteral("review_date"), textOf(row.value(QStringLiteral("review_date"))) },
                                     { QStringLiteral("review_content"), textOf(row.value(QStringLiteral("review_content"))) } });
    }
    return history;
}

// One own task's participations by state (0 all), in the order they were taken, with each
// participant's take count and the history of its submissions, the current one first.
Reply ownTaskJoins(Context &c)
{
    Store &store = c.store();
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    const QVariantMap task = store.one(QStringLiteral("SELECT id, publisher_id FROM reward_tasks WHERE id = ?"), { taskId });
    // An unknown task and one of another publisher get the same answer, so the reply does not
    // reveal that a foreign task exists.
    if (task.isEmpty() || task.value(QStringLiteral("publisher_id")).toLongLong() != c.sellerId())
        return publisherRefusal(QStringLiteral("任务不存在"));
    // Unlike the tab number of ownTaskList, this is the stored participation state: 2 waiting, 4
    // rejected, 5 passed. Since 0 means no filter, participations stored with state 0 show up only
    // in the full list.
    const qint64 state = c.integer(QStringLiteral("state")).value_or(0);
    const auto [page, size] = paging(c);
    // The takes subquery ignores the state filter: a seller with one rejected and one passed
    // participation shows 2 in either list. The state may be put into the text without quoting
    // because it is already an integer.
    const QList<QVariantMap> rows = store.all(
        QStringLiteral("SELECT j.*, (SELECT COUNT(*) FROM reward_task_joins n WHERE n.task_id = j.task_id AND n.seller_id = j.seller_id) "
                       "AS takes FROM reward_task_joins j WHERE j.task_id = ? %1ORDER BY j.join_date, j.id LIMIT ? OFFSET ?")
            .arg(state == 0 ? QString() : QStringLiteral("AND j.state = %1 ").arg(state)),
        { taskId, size, (page - 1) * size });
    QJsonArray out;
    for (const QVariantMap &row : rows) {
        const qint64 joinId = row.value(QStringLiteral("id")).toLongLong();
        out.append(QJsonObject { { QStringLiteral("Id"), joinId },
                                 { QStringLiteral("t_id"), taskId },
                                 { QStringLiteral("logo_url"), textOf(row.value(QStringLiteral("logo"))) },
                                 { QStringLiteral("nick_name"), textOf(row.value(QStringLiteral("nick_name"))) },
                                 { QStringLiteral("open_date"), textOf(row.value(QStringLiteral("join_date"))) },
                                 { QStringLiteral("join_count"), numberJson(row.value(QStringLiteral("takes"))) },
                                 { QStringLiteral("state"), numberJson(row.value(QStringLiteral("state"))) },
                                 { QStringLiteral("review_list"), reviewHistory(store, joinId) } });
    }
    return okWithEscapedMarks(out);
}

} // namespace

// Both actions share service and method and differ only in the action name. The handlers sit in
// the unnamed namespace, so this registration is the only way to reach them from outside. Both
// rely on the seller id of the context to limit what they return.
void registerBountyPublisher(Dispatcher &d)
{
    const QString service = QStringLiteral("RewardTaskService");
    const QString method = QStringLiteral("CouponsMain");
    d.add(service, method, QStringLiteral("get_reward_task_list_for_seller"), Access::Seller, ownTaskList);
    d.add(service, method, QStringLiteral("get_join_detail_for_seller"), Access::Seller, ownTaskJoins);
}

} // namespace Sandbox::Handlers
