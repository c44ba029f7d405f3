// Share tasks and wealth tasks: the wealth-task list and details with every key of their
// records, the novice task's steps per seller and their claims, the share-task list and the
// reports of shared tasks, which pay a seller a task's share reward once.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// The wealth_tasks.type_id whose steps are tracked per seller in novice_progress. The type_id of a
// detail row is a different column and is not compared with it.
constexpr int kNoviceTaskType = 2;

// The column name must match the query's result exactly: a misspelt one is not an error, it only
// gives an invalid value to convert.
QJsonValue shareTaskNumber(const QVariantMap &row, const char *column)
{
    return numberJson(row.value(QString::fromLatin1(column)));
}

QString shareTaskText(const QVariantMap &row, const char *column)
{
    return textOf(row.value(QString::fromLatin1(column)));
}

// No task is filtered out: hidden, expired and stopped ones are sent with their state, is_visible
// and expire_time, and the client has to decide what to show. The column "name" goes out as
// "task_name".
Reply wealthTaskList(Context &c)
{
    QJsonArray tasks;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM wealth_tasks ORDER BY sort_order, Id"))) {
        tasks.append(QJsonObject{{QStringLiteral("Id"), shareTaskNumber(row, "Id")},
                                 {QStringLiteral("task_name"), shareTaskText(row, "name")},
                                 {QStringLiteral("imgurl"), shareTaskText(row, "imgurl")},
                                 {QStringLiteral("create_time"), serverDateText(row.value(QStringLiteral("create_time")))},
                                 {QStringLiteral("state"), shareTaskNumber(row, "state")},
                                 {QStringLiteral("is_visible"), shareTaskNumber(row, "is_visible")},
                                 {QStringLiteral("expire_time"), serverDateText(row.value(QStringLiteral("expire_time")))},
                                 {QStringLiteral("type_id"), shareTaskNumber(row, "type_id")},
                                 {QStringLiteral("describe"), shareTaskText(row, "describe")},
                                 {QStringLiteral("EntityState"), shareTaskNumber(row, "EntityState")},
                                 {QStringLiteral("EntityKey"), shareTaskText(row, "EntityKey")},
                                 {QStringLiteral("notice"), shareTaskText(row, "notice")}});
    }
    return Reply::ok(tasks);
}

// A shop share that the share panel reported as finished ("set_total_task_finished").
constexpr int kShopShareReport = 3226;

// Whether the seller has done what finishes a novice step, decided from what the mall holds.
bool noviceStepDone(Store &store, qint64 seller, const QString &step)
{
    // Each branch must set a query with exactly one placeholder, the seller, since they all share
    // the call at the end. The report type is therefore written into the text by arg, not bound.
    QString sql;
    if (step == u"shelf")
        sql = QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = ?");
    else if (step == u"shop_profile")
        sql = QStringLiteral("SELECT COUNT(*) FROM shops WHERE seller_id = ? AND TRIM(zshop_name) <> ''"
                             " AND TRIM(zshoplogo) <> '' AND TRIM(zannouncement) <> ''");
    else if (step == u"shop_share")
        sql = QStringLiteral("SELECT COUNT(*) FROM task_reports WHERE seller_id = ? AND t_type = %1").arg(kShopShareReport);
    else if (step == u"first_order")
        sql = QStringLiteral("SELECT COUNT(*) FROM orders WHERE shop_seller_id = ? AND zusertype <> 0 AND pay_status = 1");
    else
        return false;
    // One matching row is enough for each step. A step name without a branch has already returned
    // false, so it never becomes finished.
    return store.value(sql, {seller}).toLongLong() > 0;
}

// The caller's novice steps that it has done become finished; a finished step stays so, and
// its reward stays to be collected once.
void markNoviceSteps(Store &store, qint64 seller)
{
    // Goes through the steps of all novice tasks, not just the one being viewed. Steps with an
    // empty novice_step are left out, as there is nothing to check for them.
    for (const QVariantMap &step : store.all(QStringLiteral("SELECT d.Id, d.novice_step FROM wealth_task_details d"
                                                           " JOIN wealth_tasks t ON t.Id = d.task_id WHERE t.type_id = ?"
                                                           " AND d.novice_step <> ''"),
                                             {kNoviceTaskType})) {
        // The conflict branch sets only is_finished. A step that was already claimed keeps
        // is_closed = 1, so running this again never opens its reward a second time. Nothing is
        // written for a step that is not done, so progress is not taken back when, say, the shelf
        // is emptied later.
        if (noviceStepDone(store, seller, step.value(QStringLiteral("novice_step")).toString()))
            store.exec(QStringLiteral("INSERT INTO novice_progress (seller_id, detail_id, is_finished, is_closed)"
                                      " VALUES (?, ?, 1, 0) ON CONFLICT (seller_id, detail_id) DO UPDATE SET is_finished = 1"),
                       {seller, step.value(QStringLiteral("Id"))});
    }
}

// The entries of one task; the novice task's steps carry the caller's own progress. A task that
// is not running says why in "Message".
Reply wealthTaskDetailList(Context &c)
{
    const auto taskId = c.integer(QStringLiteral("wealthTask_id"));
    // A missing or unreadable id is looked up as -1 and normally ends as an unknown task. The
    // queries further down dereference taskId and rely on this check having returned first.
    const QVariantMap task = c.store().one(QStringLiteral("SELECT * FROM wealth_tasks WHERE Id = ?"), {taskId.value_or(-1)});
    if (task.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("任务不存在"), QJsonArray());
    const bool novice = task.value(QStringLiteral("type_id")).toInt() == kNoviceTaskType;
    // Progress is brought up to date before it is read, so this listing request also writes.
    // Guests get no progress rows and see each step as open unless a row already exists.
    if (novice && !isGuest(c.store(), c.sellerId()))
        markNoviceSteps(c.store(), c.sellerId());
    // The seller condition belongs in the ON clause: in WHERE it would remove the steps the seller
    // has no progress row for, which should show as 0. It also makes the seller the first bound
    // value and the task the second. Other tasks take both flags from the detail row, the same for
    // every seller.
    const QList<QVariantMap> rows = novice
        ? c.store().all(QStringLiteral("SELECT d.*, COALESCE(p.is_finished, 0) AS finished, COALESCE(p.is_closed, 0) AS closed "
                                       "FROM wealth_task_details d LEFT JOIN novice_progress p "
                                       "ON p.detail_id = d.Id AND p.seller_id = ? WHERE d.task_id = ? ORDER BY d.Id"),
                        {c.sellerId(), *taskId})
        : c.store().all(QStringLiteral("SELECT d.*, d.is_finished AS finished, d.is_closed AS closed "
                                       "FROM wealth_task_details d WHERE d.task_id = ? ORDER BY d.Id"),
                        {*taskId});
    QJsonArray details;
    for (const QVariantMap &row : rows) {
        // The flags are read from the aliases "finished" and "closed", because d.* also brings the
        // detail row's own is_finished and is_closed, which are not per seller.
        details.append(QJsonObject{{QStringLiteral("Id"), shareTaskNumber(row, "Id")},
                                   {QStringLiteral("name"), shareTaskText(row, "name")},
                                   {QStringLiteral("imgurl"), shareTaskText(row, "imgurl")},
                                   {QStringLiteral("is_finished"), shareTaskNumber(row, "finished")},
                                   {QStringLiteral("finished_count"), shareTaskNumber(row, "finished_count")},
                                   {QStringLiteral("total_count"), shareTaskNumber(row, "total_count")},
                                   {QStringLiteral("descrip"), shareTaskText(row, "descrip")},
                                   {QStringLiteral("is_closed"), shareTaskNumber(row, "closed")},
                                   {QStringLiteral("is_total_task"), shareTaskNumber(row, "is_total_task")},
                                   {QStringLiteral("linkurl"), shareTaskText(row, "linkurl")},
                                   {QStringLiteral("reward_desc"), shareTaskText(row, "reward_desc")},
                                   {QStringLiteral("type_id"), shareTaskText(row, "type_id")},
                                   {QStringLiteral("is_activity"), shareTaskNumber(row, "is_activity")},
                                   {QStringLiteral("is_need_apply"), shareTaskNumber(row, "is_need_apply")},
                                   {QStringLiteral("is_visible"), shareTaskNumber(row, "is_visible")},
                                   {QStringLiteral("share_url"), shareTaskText(row, "share_url")}});
    }
    // The entries are sent even when the task is not running; the reply is still ok and only gains
    // a message, the task's notice or a default text when that is empty.
    if (task.value(QStringLiteral("state")).toInt() != 1) {
        const QString notice = textOf(task.value(QStringLiteral("notice")));
        return Reply::ok(details, notice.isEmpty() ? QStringLiteral("活动暂未开放") : notice);
    }
    return Reply::ok(details);
}

// Pays a reward: points to the seller's score, money through the wallet's one money function.
// `amount` is fen, or points times 100. Throws when the kind is unknown.
void creditShareTaskReward(Context &c, const QString &kind, qint64 amount, const QString &flowKind)
{
    // Points are kept times 100 like fen, so 500 adds 5 to the score. The division is whole, so
    // 250 adds 2 and the rest is dropped.
    if (kind == u"points") {
        c.store().exec(QStringLiteral("UPDATE sellers SET score = score + ? WHERE seller_id = ?"),
                       {amount / 100, c.sellerId()});
        return;
    }
    // Throwing instead of returning makes the caller's catch block roll back, so a step is not
    // closed, or a share not counted, without a payment.
    if (kind != u"virtual" && kind != u"red")
        throw StoreError("unknown reward kind");
    // Called inside the caller's open transaction, so that the money and the row that marks the
    // reward as taken are committed or undone together. The flow kind tells novice rewards from
    // share rewards.
    moveMoney(c.store(), c.now(), {{c.sellerId(), kind, amount, flowKind}});
}

// Collects a finished, unclosed novice step's reward once; anything else changes nothing.
Reply claimNoviceStep(Context &c)
{
    const auto stepId = c.integer(QStringLiteral("n_task_id"));
    if (!stepId)
        return Reply::fail(QStringLiteral("5002"), QStringLiteral("参数错误"));
    Store &store = c.store();
    // Brings progress up to date here as well, so a seller can claim a step just done without
    // first loading the task's details.
    if (!isGuest(store, c.sellerId()))
        markNoviceSteps(store, c.sellerId());
    // Reads the reward and rejects the usual bad cases: an unknown step, one not finished, one
    // already claimed. It runs outside the transaction, so it does not decide the claim; the
    // conditional update below does.
    const QVariantMap step = store.one(
        QStringLiteral("SELECT d.reward_kind, d.reward_amount FROM wealth_task_details d JOIN novice_progress p "
                       "ON p.detail_id = d.Id WHERE d.Id = ? AND p.seller_id = ? AND p.is_finished = 1 AND p.is_closed = 0"),
        {*stepId, c.sellerId()});
    if (step.isEmpty())
        return Reply::fail(QStringLiteral("5003"), QStringLiteral("该任务不能领取奖励"));
    // Closing the step and paying for it form one transaction. If the payment throws, the step is
    // open again and can still be claimed.
    store.transaction();
    try {
        // The step closes once: a claim racing this one finds it closed and pays nothing.
        if (store.exec(QStringLiteral("UPDATE novice_progress SET is_closed = 1 WHERE seller_id = ? AND detail_id = ? "
                                      "AND is_finished = 1 AND is_closed = 0"),
                       {c.sellerId(), *stepId})
            != 1)
            throw StoreError("the step was claimed meanwhile");
        creditShareTaskReward(c, textOf(step.value(QStringLiteral("reward_kind"))),
                              step.value(QStringLiteral("reward_amount")).toLongLong(), QStringLiteral("novice_reward"));
        store.commit();
    } catch (...) {
        // Undoes the closing along with any part of the payment. Every failure gets the same
        // answer as a step that cannot be claimed.
        store.rollback();
        return Reply::fail(QStringLiteral("5003"), QStringLiteral("该任务不能领取奖励"));
    }
    return Reply::ok(QString(), QStringLiteral("领取成功"));
}

Reply shareTaskList(Context &c)
{
    QJsonArray tasks;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM share_tasks ORDER BY sort_order, sid"))) {
        const auto end = beijingMoment(row.value(QStringLiteral("end_time")));
        // A task without a readable end time never ends, and one that ends at this very moment is
        // still offered. shareTaskReported uses the same comparison, so a task disappears from the
        // list at the moment its reports start being refused.
        if (end && *end < c.now())
            continue; // ended tasks are not offered
        // The server's current time goes out with each task next to its end time, so time left can
        // be worked out without the device's clock.
        QJsonObject task{{QStringLiteral("sid"), shareTaskNumber(row, "sid")},
                         {QStringLiteral("create_time"), serverDateText(row.value(QStringLiteral("create_time")))},
                         {QStringLiteral("icon"), shareTaskText(row, "icon")},
                         {QStringLiteral("link_url"), shareTaskText(row, "link_url")},
                         {QStringLiteral("share_url"), shareTaskText(row, "share_url")},
                         {QStringLiteral("title"), shareTaskText(row, "title")},
                         {QStringLiteral("share_number"), shareTaskNumber(row, "share_number")},
                         {QStringLiteral("surplus_number"), shareTaskNumber(row, "surplus_number")},
                         {QStringLiteral("seller_total"), shareTaskNumber(row, "seller_total")},
                         {QStringLiteral("end_time"), serverDateText(row.value(QStringLiteral("end_time")))},
                         {QStringLiteral("sys_date"), serverDateText(c.beijingText())},
                         {QStringLiteral("amount_type"), shareTaskNumber(row, "amount_type")},
                         {QStringLiteral("reward_type"), shareTaskNumber(row, "reward_type")}};
        for (const char *amount : {"integral_amount", "red_amount", "reward_total", "virtual_amount", "share_total",
                                   "red_total", "virtual_total", "integral_total"}) {
            // The column names double as the reply's keys. An amount that is NULL is left out of
            // the task, while a stored 0 is sent as zero.
            const QVariant fen = row.value(QString::fromLatin1(amount));
            if (!fen.isNull())
                task.insert(QString::fromLatin1(amount), yuanJson(fen.toLongLong()));
        }
        tasks.append(task);
    }
    Reply reply = Reply::ok(tasks);
    // The notice is added next to the task list, at the top level of the reply, so it is sent even
    // when no task is left to offer.
    reply.json.insert(QStringLiteral("Content"), c.store().setting(QStringLiteral("share_task_notice")));
    return reply;
}

// The share reward of a task: what the list shows as "分享奖励…" (the share-only amount, or the
// total of a two-reward task) and where it goes; an empty kind for a pair the client cannot show.
struct ShareTaskReward
{
    QString kind;
    qint64 amount = 0;
};

ShareTaskReward shareRewardOf(const QVariantMap &task)
{
    const int amountType = task.value(QStringLiteral("amount_type")).toInt();
    const int rewardType = task.value(QStringLiteral("reward_type")).toInt();
    // The kind depends only on amount_type and uses the names creditShareTaskReward accepts. Any
    // other type gives an empty kind, which the report handler turns into a refusal before it
    // opens a transaction.
    const QString kind = amountType == 1 ? QStringLiteral("red")
        : amountType == 2                ? QStringLiteral("virtual")
        : amountType == 3                ? QStringLiteral("points")
                                         : QString();
    if (kind.isEmpty() || (rewardType != 1 && rewardType != 2))
        return {};
    // The column depends only on reward_type, not on the kind. A task with amount_type 2 and
    // reward_type 1 pays its red_amount into the virtual balance; with reward_type 2 it pays
    // reward_total.
    const QString column = rewardType == 1 ? QStringLiteral("red_amount") : QStringLiteral("reward_total");
    return {kind, task.value(column).toLongLong()};
}

// A report of a share: every report is kept, paid or not. The client sends one on every tap of
// the share panel, before the share and whatever its outcome, so a report is no proof of a
// share: a seller earns a task's share reward once, with the first report while shares are
// left, and the shares left stay for the other sellers. The count, the reward and the report
// change in one transaction.
Reply shareTaskReported(Context &c)
{
    // Kept as sent for the report row, so that even an id that is no number is recorded; the
    // lookups use the parsed sid instead.
    const QVariant shareId = c.params().value(QStringLiteral("share_id")).toVariant();
    Store &store = c.store();
    const auto sid = c.integer(QStringLiteral("share_id"));
    const QVariantMap task = store.one(QStringLiteral("SELECT * FROM share_tasks WHERE sid = ?"), {sid.value_or(-1)});
    // For an unknown task the row is empty, so there is no end time and the reward has no kind.
    // That is harmless, because the checks below test for the missing task first.
    const auto end = beijingMoment(task.value(QStringLiteral("end_time")));
    const ShareTaskReward reward = shareRewardOf(task);
    // An empty "refused" marks a paid report, so refused ones do not count against the seller. The
    // query runs afresh on each call, which the code relies on three times: before, inside and
    // after the transaction. It dereferences sid and may only be called once the task has been
    // found.
    const auto paidBefore = [&] {
        return store.value(QStringLiteral("SELECT COUNT(*) FROM share_task_reports WHERE seller_id = ? AND share_id = ?"
                                          " AND refused = ''"),
                           {c.sellerId(), *sid})
                   .toLongLong()
            > 0;
    };
    const QString paidAlready = QStringLiteral("您已获得过该任务的分享奖励，本次分享不再发放");
    QString refused;
    // The order decides which reason the seller sees: one already paid is told so even when no
    // shares are left. The first test also guards paidBefore, which needs a valid sid.
    if (task.isEmpty())
        refused = QStringLiteral("任务不存在");
    else if (end && *end < c.now())
        refused = QStringLiteral("任务已结束");
    else if (paidBefore())
        refused = paidAlready;
    else if (task.value(QStringLiteral("surplus_number")).toLongLong() <= 0)
        refused = QStringLiteral("分享次数已用完");
    else if (reward.kind.isEmpty())
        refused = QStringLiteral("任务奖励无效");
    // Writes one report row, and the second argument gives it its meaning: empty for a paid
    // report, otherwise the reason for the refusal.
    const auto record = [&](qint64 credited, const QString &why) {
        store.insert(QStringLiteral("INSERT INTO share_task_reports (seller_id, share_id, reported_at, credited, refused) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {c.sellerId(), shareId, c.beijingText(), credited, why});
    };
    // A refused report is stored with nothing credited, outside any transaction, as there is
    // nothing else to keep in step with it.
    if (!refused.isEmpty()) {
        record(0, refused);
        return Reply::fail(QStringLiteral("5004"), refused);
    }
    store.transaction();
    try {
        // Asked again inside the transaction, since another report by the same seller may have
        // been paid after the first check.
        if (paidBefore())
            throw StoreError("the reward was paid meanwhile");
        // The condition on surplus_number makes the update the real test for the last share: with
        // 1 left, the first report takes it to 0, and the next changes no row and throws.
        // share_number rises in the same statement, so the two counts move together.
        if (store.exec(QStringLiteral("UPDATE share_tasks SET surplus_number = surplus_number - 1, "
                                      "share_number = share_number + 1 WHERE sid = ? AND surplus_number > 0"),
                       {*sid})
            != 1)
            throw StoreError("no shares left");
        creditShareTaskReward(c, reward.kind, reward.amount, QStringLiteral("share_task_reward"));
        // This row is what paidBefore finds later, so it must be committed with the payment.
        // Without it, the seller's next report would be paid again.
        record(reward.amount, QString());
        store.commit();
    } catch (...) {
        // The rollback has to come first: the refusal recorded below would otherwise be undone
        // with it, and paidBefore could still see this attempt's own paid row.
        store.rollback();
        // If another report by this seller was paid in the meantime, that is the reason given;
        // every other failure is answered as having no shares left.
        const QString why = paidBefore() ? paidAlready : QStringLiteral("分享次数已用完");
        record(0, why);
        return Reply::fail(QStringLiteral("5004"), why);
    }
    return Reply::ok();
}

} // namespace

// All five actions need a seller's session. The two that pay rewards are also wrapped in
// refusingGuest, while the lists stay open to guests, which is why wealthTaskDetailList makes its
// own guest check before writing progress.
void registerShareTasks(Dispatcher &d)
{
    const QString activity = QStringLiteral("ActivityService");
    const QString main = QStringLiteral("ActivityMain");
    d.add(activity, main, QStringLiteral("get_wealth_task"), Access::Seller, wealthTaskList);
    d.add(activity, main, QStringLiteral("get_wealth_detail_task"), Access::Seller, wealthTaskDetailList);
    d.add(activity, main, QStringLiteral("set_wealth_task_closed"), Access::Seller, refusingGuest(claimNoviceStep));
    d.add(QStringLiteral("PlayEarn"), main, QStringLiteral("get_share_list"), Access::Seller, shareTaskList);
    d.add(QStringLiteral("PlayEarn"), main, QStringLiteral("change_share_state"), Access::Seller, refusingGuest(shareTaskReported));
}

} // namespace Sandbox::Handlers
