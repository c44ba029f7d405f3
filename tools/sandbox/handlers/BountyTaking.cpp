// Taking part in bounty tasks: a taker hands in proof (a text and photos) and may hand it in again
// after a rejection, reads its own participations and their review history, and the publisher
// passes or rejects a proof; a pass pays one share from the task's escrow into the taker's red
// packets, once. Every change of one step happens in one transaction.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/BountyCommon.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/RedPackets.h"
#include "sandbox/handlers/WalletMoney.h"
#include "sandbox/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <stdexcept>

namespace Sandbox::Handlers {

namespace {

using namespace BountyCommon;

// How long a publisher has to review a proof, and a taker to hand in again after a rejection.
constexpr qint64 reviewWindowSeconds = 48 * 3600;
// Counted from the review date of the newest submission: 86400 seconds. submitTask refuses once it
// has run out, and joinList reports what is left of it as last_submit_time.
constexpr qint64 resubmitWindowSeconds = 24 * 3600;

// The code differs from "0000", so a refusal returned from inside inTransaction also rolls back.
Reply refused(const QString &reason)
{
    // The pages show a refusal's "Data" as text, some its "Message": both carry the reason.
    return Reply::fail(QStringLiteral("5001"), reason, reason);
}

// Runs `work` in one transaction; a thrown reason rolls everything back and is the refusal.
template<class Work> Reply inTransaction(Store &store, Work work)
{
    // The work must do its writes through this same store, and it must return a Reply. It runs
    // before this function returns, so it may capture the caller's locals by reference.
    store.transaction();
    try {
        Reply reply = work();
        // The work can refuse in two ways: by returning a reply with another code, or by throwing.
        // Both leave the database as it was before the call.
        if (reply.code() != QLatin1String("0000")) {
            store.rollback();
            return reply;
        }
        store.commit();
        return reply;
    } catch (const std::runtime_error &error) {
        // The thrown text is shown to the user as the reason, so it has to be UTF-8 and worded for
        // the user. Only std::runtime_error and types derived from it are turned into a refusal
        // here.
        store.rollback();
        return refused(QString::fromUtf8(error.what()));
    }
}

QJsonArray imageList(const QVariant &stored)
{
    // Reads back the JSON text that submitTask stores. Empty or unreadable text gives an empty
    // array instead of an error, so a submission without photos needs no special case.
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8());
    QJsonArray out;
    for (const QJsonValue &entry : doc.array())
        out.append(QJsonObject { { QStringLiteral("img_url"), entry.toObject().value(QStringLiteral("img_url")).toString() } });
    return out;
}

// The proof's pictures as the client sent them ("imglist", the JSON text of a list of
// {"imgstr", "imgname"}): each a JPEG within the upload limit. Answers the reason on refusal.
QString readProofImages(Context &c, QList<UploadedImage> &images)
{
    const QString text = c.text(QStringLiteral("imglist")).trimmed();
    // Photos are optional at this point: no text means no pictures and no refusal, and the list
    // stays as it was passed in.
    if (text.isEmpty())
        return QString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // The top level has to be an array. A single JSON object is refused, while an empty array is
    // accepted and adds nothing.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return QStringLiteral("图片数据无效");
    for (const QJsonValue &entry : doc.array()) {
        // Stops at the first bad picture. The list may then already hold the ones before it, so a
        // caller must not use it after a refusal. The imgname of an entry is not read.
        UploadedImage image = decodeUploadedImage(c, entry.toObject().value(QStringLiteral("imgstr")).toString());
        if (!image.error.isEmpty())
            return image.error;
        if (image.mime != "image/jpeg")
            return QStringLiteral("图片格式不正确");
        images.append(image);
    }
    return QString();
}

// Seconds left until `from` + `window` on the sandbox clock; 0 once past or without a date.
qint64 secondsLeft(Context &c, const QVariant &from, qint64 window)
{
    const auto start = beijingMoment(from);
    if (!start)
        return 0;
    // With a start at 10:00 and a window of 86400 seconds, 64800 are left at 16:00. At 11:00 the
    // next day the difference is -3600 and becomes 0. Callers cannot tell a spent window from a
    // missing date, and submitTask treats both as closed.
    return std::max<qint64>(0, c.now().secsTo(start->addSecs(window)));
}

// Why the caller may not start a new participation of this task now, or the empty text.
QString newParticipationRefusal(Context &c, const QVariantMap &task)
{
    // The checks run in order and the first that fails gives the reason. That the task is
    // published and paid is not tested here: submitTask has already selected it on those
    // conditions.
    const qint64 taskId = task.value(QStringLiteral("id")).toLongLong();
    // The escrow pays other sellers only.
    if (task.value(QStringLiteral("publisher_id")).toLongLong() == c.sellerId())
        return QStringLiteral("不能参与自己发布的任务");
    // A task without an end date has no end, and the end moment itself still counts as open,
    // because only an earlier end refuses. The begin date below works the same way.
    const auto end = beijingMoment(task.value(QStringLiteral("end_time")));
    if (end && *end < c.now())
        return QStringLiteral("任务已结束");
    const auto begin = beijingMoment(task.value(QStringLiteral("begin_time")));
    if (begin && *begin > c.now())
        return QStringLiteral("任务尚未开始");
    // Waiting and passed participations use up shares, rejected ones do not. With 5 shares, 3
    // waiting and 2 passed, the task is full; if one of the waiting is rejected, held falls to 4
    // and a newcomer gets in.
    const qint64 held = c.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND state IN (2, 5)"),
                                        { taskId }).toLongLong();
    if (held >= task.value(QStringLiteral("task_number")).toLongLong())
        return QStringLiteral("任务份数已领完");
    // Counts the caller's participations in every state. A rejected one therefore still blocks a
    // new start on a one-time task, and the way back is to hand in again with its detail_id.
    const qint64 mine = c.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND seller_id = ?"),
                                        { taskId, c.sellerId() }).toLongLong();
    // A t_type of 0 allows one participation per seller, and p_count is then not looked at.
    // Otherwise p_count is the limit: with 3, a seller having 2 may start another and a seller
    // having 3 may not.
    const bool repeatable = task.value(QStringLiteral("t_type")).toInt() != 0;
    if (!repeatable && mine > 0)
        return QStringLiteral("您已参与过该任务");
    if (repeatable && mine >= task.value(QStringLiteral("p_count")).toLongLong())
        return QStringLiteral("您的参与次数已达上限");
    return QString();
}

// Handles both a first submission and a repeated one, told apart by detail_id. All refusals that
// need only reading come first, and the writes follow together in one transaction. The answer is
// the participation id, which the client can send back as detail_id after a rejection.
Reply submitTask(Context &c)
{
    Store &store = c.store();
    // An unknown task, one that is not running and an unpaid one all give an empty row and the
    // same refusal.
    const QVariantMap task = store.one(QStringLiteral("SELECT * FROM reward_tasks WHERE id = ? AND publish_state = 1 AND pay_status = 1"),
                                       { c.integer(QStringLiteral("t_id")).value_or(-1) });
    if (task.isEmpty())
        return refused(QStringLiteral("任务不存在"));
    // The client sends the text percent-encoded, so it is decoded before it is tested and stored.
    // A plus sign stays a plus sign, since this decoding does not turn it into a space.
    const QString content = QUrl::fromPercentEncoding(c.text(QStringLiteral("content")).toUtf8());
    if (content.isEmpty())
        return refused(QStringLiteral("请填写文本内容"));
    // The pictures are only decoded into memory here. They are stored further down, after every
    // check, so a refused submission does not get as far as storing uploads.
    QList<UploadedImage> images;
    if (const QString why = readProofImages(c, images); !why.isEmpty())
        return refused(why);
    if (images.size() > task.value(QStringLiteral("img_count")).toLongLong())
        return refused(QStringLiteral("图片数量超过上限"));

    const qint64 taskId = task.value(QStringLiteral("id")).toLongLong();
    const QString detailText = c.text(QStringLiteral("detail_id")).trimmed();
    // 0 means that a new participation has to be created. The transaction below tests this value
    // and replaces it with the inserted id.
    qint64 joinId = 0;
    if (!detailText.isEmpty()) {
        // Handing in again: only the caller's own rejected participation of this task.
        bool ok = false;
        // A detail_id that is not a number leads to the refusal below. It must not fall through to
        // the branch for new participations, or a garbled id would use up another take.
        const qint64 detail = detailText.toLongLong(&ok);
        // Matching on task and seller as well as id means that somebody else's participation, or
        // one of another task, is simply not found.
        const QVariantMap join = ok ? store.one(QStringLiteral("SELECT id, state FROM reward_task_joins WHERE id = ? AND task_id = ? AND seller_id = ?"),
                                                { detail, taskId, c.sellerId() })
                                    : QVariantMap();
        if (join.isEmpty() || join.value(QStringLiteral("state")).toInt() != 4)
            return refused(QStringLiteral("只能重新提交被驳回的任务"));
        // Again only while the task runs, a share is left for it and its window is open.
        const auto end = beijingMoment(task.value(QStringLiteral("end_time")));
        if (end && *end < c.now())
            return refused(QStringLiteral("任务已结束"));
        // The caller's own row is in state 4 and so not part of this count. Its share went back
        // when it was rejected: on a task with one share, if another seller has handed in since,
        // held is 1 and the repeat is refused.
        const qint64 held = store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND state IN (2, 5)"),
                                        { taskId }).toLongLong();
        if (held >= task.value(QStringLiteral("task_number")).toLongLong())
            return refused(QStringLiteral("任务份数已领完"));
        // reviewTask writes its date into the newest submission, so for a rejected participation
        // the highest id carries the date of that rejection.
        const QVariant reviewed = store.value(QStringLiteral("SELECT review_date FROM reward_task_reviews WHERE join_id = ?"
                                                             " ORDER BY id DESC LIMIT 1"), { detail });
        if (secondsLeft(c, reviewed, resubmitWindowSeconds) == 0)
            return refused(QStringLiteral("重新提交时间已过"));
        joinId = detail;
    } else if (const QString why = newParticipationRefusal(c, task); !why.isEmpty()) {
        return refused(why);
    }

    return inTransaction(store, [&] {
        // Read once, so that a first submission has the same join_date and submit_date.
        const QString now = c.beijingText();
        if (joinId == 0) {
            // Name and logo are copied into the participation. ownTaskJoins shows these copies, so
            // a later change of the seller's profile does not alter them.
            const QVariantMap seller = store.one(QStringLiteral("SELECT seller_name, logo_url FROM sellers WHERE seller_id = ?"), { c.sellerId() });
            // A participation starts directly as waiting (state 2), because taking a task and
            // handing in the first proof are one step. The reward stays 0 until reviewTask passes
            // it.
            joinId = store.insert(QStringLiteral("INSERT INTO reward_task_joins (task_id, seller_id, nick_name, logo, state, join_date, reward) "
                                                 "VALUES (?, ?, ?, ?, 2, ?, 0)"),
                                  { taskId, c.sellerId(), textOf(seller.value(QStringLiteral("seller_name"))),
                                    textOf(seller.value(QStringLiteral("logo_url"))), now });
        } else if (store.exec(QStringLiteral("UPDATE reward_task_joins SET state = 2 WHERE id = ? AND state = 4"), { joinId }) != 1) {
            // The update repeats the condition on state 4. Any count other than 1 means the row is
            // no longer in the state checked above, and throwing prevents a second submission row
            // from being added.
            throw std::runtime_error("只能重新提交被驳回的任务");
        }
        QJsonArray addresses;
        for (const UploadedImage &image : images)
            addresses.append(QJsonObject { { QStringLiteral("img_url"), storeUpload(c, QStringLiteral("proof"), c.sellerId(), image) } });
        // A repeated submission adds a row and leaves the earlier ones untouched, which is what
        // makes up the history. The participation must exist by now, as the row refers to its id.
        // The two review fields stay empty until reviewTask fills them.
        store.exec(QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                                  "VALUES (?, ?, ?, ?, '', '')"),
                   { joinId, now, content, QString::fromUtf8(jsonText(addresses)) });
        return Reply::ok(joinId);
    });
}

// The caller's own participation with its history, the newest submission first.
Reply taskDetailInfo(Context &c)
{
    Store &store = c.store();
    // The seller condition limits this to the caller's own participations; a foreign id gets the
    // same answer as an unknown one. Columns of the participation come first, with three fields of
    // the task added for display.
    const QVariantMap join = store.one(QStringLiteral("SELECT j.*, t.img_count, t.text_title, t.remark FROM reward_task_joins j "
                                                      "JOIN reward_tasks t ON t.id = j.task_id WHERE j.id = ? AND j.seller_id = ?"),
                                       { c.integer(QStringLiteral("detail_id")).value_or(-1), c.sellerId() });
    if (join.isEmpty())
        return refused(QStringLiteral("任务记录不存在"));
    const qint64 joinId = join.value(QStringLiteral("id")).toLongLong();
    QJsonArray history;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT * FROM reward_task_reviews WHERE join_id = ? ORDER BY id DESC"), { joinId })) {
        history.append(QJsonObject { { QStringLiteral("submit_date"), textOf(row.value(QStringLiteral("submit_date"))) },
                                     { QStringLiteral("submit_content"), textOf(row.value(QStringLiteral("submit_content"))) },
                                     { QStringLiteral("img_str"), imageList(row.value(QStringLiteral("img_str"))) },
                                     { QStringLiteral("review_date"), textOf(row.value(QStringLiteral("review_date"))) },
                                     { QStringLiteral("review_content"), textOf(row.value(QStringLiteral("review_content"))) } });
    }
    // The history is sorted newest first, so its first entry is the current submission. Without
    // any entry the empty object makes submit_content an empty text and imgstr an empty array.
    const QJsonObject latest = history.isEmpty() ? QJsonObject() : history.first().toObject();
    // Counts all of the caller's participations in this task, including the one shown, so the
    // number is at least 1.
    const qint64 takes = store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND seller_id = ?"),
                                     { join.value(QStringLiteral("task_id")), c.sellerId() }).toLongLong();
    // Both state and task_state carry the participation's state here, not the publishing state of
    // the task.
    QJsonObject data {
        { QStringLiteral("id"), joinId },
        { QStringLiteral("state"), numberJson(join.value(QStringLiteral("state"))) },
        { QStringLiteral("task_state"), numberJson(join.value(QStringLiteral("state"))) },
        { QStringLiteral("img_count"), numberJson(join.value(QStringLiteral("img_count"))) },
        { QStringLiteral("text_title"), textOf(join.value(QStringLiteral("text_title"))) },
        { QStringLiteral("remark"), textOf(join.value(QStringLiteral("remark"))) },
        { QStringLiteral("nick_name"), textOf(join.value(QStringLiteral("nick_name"))) },
        { QStringLiteral("open_date"), serverDateText(join.value(QStringLiteral("join_date"))) },
        { QStringLiteral("join_count"), takes },
        { QStringLiteral("submit_content"), latest.value(QStringLiteral("submit_content")).toString() },
        { QStringLiteral("imgstr"), latest.value(QStringLiteral("img_str")).toArray() },
        { QStringLiteral("review_list"), history },
    };
    return okWithEscapedMarks(data);
}

// The caller's participations, newest first, by a tab's state: 0 all, 3 the closed ones.
Reply joinList(Context &c)
{
    const qint64 state = c.integer(QStringLiteral("state")).value_or(0);
    QString filter;
    switch (state) {
    case 0: break;
    // The number 3 is a tab, not a stored state: it gathers states 0, 6 and 7. Other values except
    // 0 are taken as the stored state itself, so passed participations are asked for with 5.
    case 3: filter = QStringLiteral("AND j.state IN (0, 6, 7) "); break;
    default: filter = QStringLiteral("AND j.state = %1 ").arg(state); break;
    }
    const auto [page, size] = paging(c);
    // The four review subqueries use the same order and limit, so their values come from the same,
    // newest submission. The inner join leaves out participations whose task row is gone. The
    // filter text ends in a space because ORDER BY follows it directly.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT j.id, j.task_id, j.state, j.join_date, t.title, t.icon, t.t_type, t.type, t.amount, t.begin_time, t.end_time, "
                       "(SELECT COUNT(*) FROM reward_task_joins n WHERE n.task_id = j.task_id AND n.seller_id = j.seller_id) AS takes, "
                       "(SELECT submit_date FROM reward_task_reviews r WHERE r.join_id = j.id ORDER BY r.id DESC LIMIT 1) AS submit_date, "
                       "(SELECT submit_content FROM reward_task_reviews r WHERE r.join_id = j.id ORDER BY r.id DESC LIMIT 1) AS submit_content, "
                       "(SELECT review_date FROM reward_task_reviews r WHERE r.join_id = j.id ORDER BY r.id DESC LIMIT 1) AS review_date, "
                       "(SELECT review_content FROM reward_task_reviews r WHERE r.join_id = j.id ORDER BY r.id DESC LIMIT 1) AS review_content "
                       "FROM reward_task_joins j JOIN reward_tasks t ON t.id = j.task_id WHERE j.seller_id = ? %1"
                       "ORDER BY j.join_date DESC, j.id DESC LIMIT ? OFFSET ?")
            .arg(filter),
        { c.sellerId(), size, (page - 1) * size });
    QJsonArray out;
    for (const QVariantMap &row : rows) {
        const int rowState = row.value(QStringLiteral("state")).toInt();
        const QString submitted = textOf(row.value(QStringLiteral("submit_date")));
        // Empty while the newest submission waits. Handing in again adds a row with no review
        // date, so the earlier rejection no longer shows here.
        const QString reviewed = textOf(row.value(QStringLiteral("review_date")));
        // At most one of the two countdowns is above 0, as each belongs to one state. A proof
        // handed in 12 hours ago and still waiting has 172800 - 43200 = 129600 seconds in
        // last_review_time, and last_submit_time is 0. A repeated submission starts the review
        // countdown anew, since it has its own submit_date.
        out.append(QJsonObject {
            { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
            { QStringLiteral("t_id"), numberJson(row.value(QStringLiteral("task_id"))) },
            { QStringLiteral("open_date"), serverDateText(row.value(QStringLiteral("join_date"))) },
            { QStringLiteral("close_date"), QString() },
            { QStringLiteral("state"), rowState },
            { QStringLiteral("review_content"), textOf(row.value(QStringLiteral("review_content"))) },
            { QStringLiteral("review_date"), reviewed },
            { QStringLiteral("submit_content"), textOf(row.value(QStringLiteral("submit_content"))) },
            { QStringLiteral("submit_date"), submitted },
            { QStringLiteral("user_id"), c.sellerId() },
            { QStringLiteral("join_count"), numberJson(row.value(QStringLiteral("takes"))) },
            { QStringLiteral("icon"), textOf(row.value(QStringLiteral("icon"))) },
            { QStringLiteral("title"), textOf(row.value(QStringLiteral("title"))) },
            { QStringLiteral("t_type"), numberJson(row.value(QStringLiteral("t_type"))) },
            { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
            { QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong()) },
            { QStringLiteral("begin_time"), textOf(row.value(QStringLiteral("begin_time"))) },
            { QStringLiteral("end_time"), textOf(row.value(QStringLiteral("end_time"))) },
            { QStringLiteral("last_review_time"), rowState == 2 ? secondsLeft(c, submitted, reviewWindowSeconds) : 0 },
            { QStringLiteral("last_submit_time"), rowState == 4 ? secondsLeft(c, reviewed, resubmitWindowSeconds) : 0 },
        });
    }
    return okWithEscapedMarks(out);
}

// The publisher passes (3) or rejects (4, with a reason) a proof that waits for review.
Reply reviewTask(Context &c)
{
    Store &store = c.store();
    // The verdict uses the numbers of the request, which are not the stored states: 3 passes and
    // is stored as 5, while 4 rejects and is stored as 4. A missing value becomes 0 and is
    // refused.
    const qint64 verdict = c.integer(QStringLiteral("state")).value_or(0);
    if (verdict != 3 && verdict != 4)
        return refused(QStringLiteral("审核结果无效"));
    const QVariantMap join = store.one(QStringLiteral("SELECT j.id, j.seller_id, j.state, j.task_id, t.publisher_id, t.amount FROM reward_task_joins j "
                                                      "JOIN reward_tasks t ON t.id = j.task_id WHERE j.id = ?"),
                                       { c.integer(QStringLiteral("d_id")).value_or(-1) });
    // Only the publisher of the task may review. A participation of another publisher's task is
    // answered like one that does not exist.
    if (join.isEmpty() || join.value(QStringLiteral("publisher_id")).toLongLong() != c.sellerId())
        return refused(QStringLiteral("任务记录不存在"));
    // Gives the ordinary refusal without opening a transaction. The update further down tests the
    // state again, and that test is the one that decides.
    if (join.value(QStringLiteral("state")).toInt() != 2)
        return refused(QStringLiteral("该提交不在待审核状态"));
    // A share is paid only to another seller: a publisher's own proof cannot pass.
    if (verdict == 3 && join.value(QStringLiteral("seller_id")).toLongLong() == c.sellerId())
        return refused(QStringLiteral("不能审核通过自己提交的任务"));
    // Sent percent-encoded like the proof text. It is required for a rejection only; with a pass
    // it is ignored and an empty text is stored.
    const QString reason = QUrl::fromPercentEncoding(c.text(QStringLiteral("review_content")).toUtf8());
    if (verdict == 4 && reason.isEmpty())
        return refused(QStringLiteral("请输入驳回原因"));
    const qint64 joinId = join.value(QStringLiteral("id")).toLongLong();
    // Read once and used for the recorded reward, the escrow deduction and the red packet, so the
    // three amounts agree.
    const qint64 share = join.value(QStringLiteral("amount")).toLongLong();

    return inTransaction(store, [&] {
        // The state moves only from waiting, so a second review changes nothing.
        if (store.exec(QStringLiteral("UPDATE reward_task_joins SET state = ?, reward = ? WHERE id = ? AND state = 2"),
                       { verdict == 3 ? 5 : 4, verdict == 3 ? share : 0, joinId }) != 1)
            throw std::runtime_error("该提交不在待审核状态");
        // The highest id is the submission under review. Earlier rows keep their own dates and
        // reasons, and submitTask later measures the time for handing in again from the date
        // written here.
        store.exec(QStringLiteral("UPDATE reward_task_reviews SET review_date = ?, review_content = ? WHERE id = "
                                  "(SELECT MAX(id) FROM reward_task_reviews WHERE join_id = ?)"),
                   { c.beijingText(), verdict == 4 ? reason : QString(), joinId });
        if (verdict == 3) {
            // The condition keeps the escrow from going below zero. With 1200 in escrow and a
            // share of 500, 700 remain; with 300 no row matches, and the throw also undoes the
            // state and review written above, so the proof goes on waiting.
            if (store.exec(QStringLiteral("UPDATE reward_tasks SET escrow = escrow - ? WHERE id = ? AND escrow >= ?"),
                           { share, join.value(QStringLiteral("task_id")), share }) != 1)
                throw std::runtime_error("任务托管赏金不足");
            // The share comes as a red packet the taker collects under Mine, Red packets.
            grantRedPacket(store, c.now(), join.value(QStringLiteral("seller_id")).toLongLong(), share,
                           QStringLiteral("悬赏红包"));
        }
        return Reply::ok(QStringLiteral("审核成功"));
    });
}

} // namespace

// The action names must match what the client sends, including the capital in
// get_task_detail_Info. Only submit_task is wrapped in refusingGuest; the others are registered as
// they are and limit themselves by comparing seller ids.
void registerBountyTaking(Dispatcher &d)
{
    const QString service = QStringLiteral("RewardTaskService");
    const QString method = QStringLiteral("CouponsMain");
    d.add(service, method, QStringLiteral("submit_task"), Access::Seller, refusingGuest(submitTask));
    d.add(service, method, QStringLiteral("get_task_detail_Info"), Access::Seller, taskDetailInfo);
    d.add(service, method, QStringLiteral("get_reward_task_join_list"), Access::Seller, joinList);
    d.add(service, method, QStringLiteral("review_task"), Access::Seller, reviewTask);
}

} // namespace Sandbox::Handlers
