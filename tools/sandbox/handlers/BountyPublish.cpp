// Bounty tasks as their publisher handles them: the options offered when a task is written, the
// task's submission with its pictures, and the cancellation of a stored task with the refund of a
// paid escrow.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace Sandbox::Handlers {

namespace {

// Carries a bounty task through its life on the publisher's side, held in publish_state. addTask
// stores it as 2, waiting for payment; payInfo and payJson raise and describe a pay order, and
// markBountyPayOrderPaid moves the task to 0, under review, with its escrow filled.
// reviewBountyTask then leads to 1 (running), 4 (passed, waiting for releaseTask) or 3 (rejected),
// and cancelTask ends a task in 2, 3 or 4 as 6. Each step checks the state it starts from, so the
// order of calls is enforced by the stored row.
QJsonArray optionsOf(Store &store, const QString &kind)
{
    QJsonArray out;
    for (const QVariantMap &row : store.all(
             QStringLiteral("SELECT type, name FROM reward_task_options WHERE kind = ? ORDER BY position, id"), { kind }))
        out.append(QJsonObject{ { QStringLiteral("TYPE"), numberJson(row.value(QStringLiteral("type"))) },
                                { QStringLiteral("NAME"), textOf(row.value(QStringLiteral("name"))) } });
    return out;
}

// Offers the two option kinds that addTask later checks through knownOption, so a choice listed
// here is one the submission accepts.
Reply typeList(Context &c)
{
    return Reply::ok(QJsonObject{ { QStringLiteral("REWARD_TASK_TYPE"), optionsOf(c.store(), QStringLiteral("REWARD_TASK_TYPE")) },
                                  { QStringLiteral("REWARD_TYPE"), optionsOf(c.store(), QStringLiteral("REWARD_TYPE")) } });
}

// A text the client percent-encoded, with "+" read as a space.
QString percentDecoded(const QString &text)
{
    // The "+" must be replaced before decoding: "a%2Bb+c" becomes "a%2Bb c" and then "a+b c". The
    // other way round, the encoded plus would turn into a space as well.
    QString spaced = text;
    spaced.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(spaced.toUtf8());
}

// A number of screenshots from 0 to 6; an empty text, a non-number or anything outside that range
// gives nothing.
std::optional<int> smallCount(const QString &text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0 || count > 6)
        return std::nullopt;
    return count;
}

// A reward per share in whole fen, 0.10 to 1000.00; nothing otherwise.
std::optional<qint64> rewardFen(std::optional<qint64> fen)
{
    // The limits are in fen: 10 is 0.10 yuan and 100000 is 1000.00 yuan.
    if (!fen || *fen < 10 || *fen > 100000)
        return std::nullopt;
    return fen;
}

// The type must exist under the same kind, so a number valid for REWARD_TYPE does not pass as a
// REWARD_TASK_TYPE unless it is listed there too.
bool knownOption(Store &store, const QString &kind, const QJsonValue &value)
{
    const auto type = integerValue(value);
    if (!type)
        return false;
    return !store.one(QStringLiteral("SELECT id FROM reward_task_options WHERE kind = ? AND type = ?"), { kind, *type }).isEmpty();
}

// A whole number sent as a number or a text; nothing for a fraction or a number out of range
// (1e300), which no cast may read.
std::optional<qint64> numberOf(const QJsonValue &value)
{
    return integerValue(value);
}

// Saves a new task (state 2, unpaid) or the publisher's own task again: one waiting for payment
// stays so, a rejected one goes to review when its escrow is paid and to payment otherwise. The
// pictures: old ones by the name the task already holds, new ones as data kept as served files.
Reply addTask(Context &c)
{
    Store &store = c.store();
    const QJsonObject &p = c.params();
    const QString title = percentDecoded(c.text(QStringLiteral("title")));
    // The lower limit counts the title without outer spaces, the upper one counts it as it will be
    // stored; four spaces are therefore refused as too short.
    if (title.trimmed().size() < 4 || title.size() > 20)
        return Reply::fail(QStringLiteral("5101"), QStringLiteral("任务标题须为4-20个字"));
    // The icon comes as the JSON text of one picture ({"imgstr": base64, "imgname"}), or as the
    // address the client could not load again; a picture is kept as a served file.
    const QString iconText = c.text(QStringLiteral("icon")).trimmed();
    if (iconText.isEmpty())
        return Reply::fail(QStringLiteral("5102"), QStringLiteral("请上传任务图标"));
    QString iconAddress;
    UploadedImage iconImage;
    // What the text parses to decides between the two forms: a JSON array is read for its first
    // element's "imgstr", and anything else must begin like an address.
    const QJsonDocument iconDoc = QJsonDocument::fromJson(iconText.toUtf8());
    if (iconDoc.isArray()) {
        const QString data = iconDoc.array().first().toObject().value(QStringLiteral("imgstr")).toString();
        if (data.trimmed().isEmpty())
            return Reply::fail(QStringLiteral("5102"), QStringLiteral("请上传任务图标"));
        // The picture is only decoded here and written by storeUpload further down, so a later
        // refusal of another field leaves no icon file behind from this step.
        iconImage = decodeUploadedImage(c, data);
        if (!iconImage.error.isEmpty())
            return Reply::fail(QStringLiteral("5102"), iconImage.error);
    } else if (iconText.startsWith(QStringLiteral("http://")) || iconText.startsWith(QStringLiteral("https://"))
               || iconText.startsWith(QStringLiteral("{base}/"))) {
        // An address is taken over unchanged; iconAddress being non-empty later tells that there
        // is nothing to upload.
        iconAddress = iconText;
    } else {
        return Reply::fail(QStringLiteral("5102"), QStringLiteral("请上传任务图标"));
    }
    // The fewest screenshots may equal the most but not exceed them: 2 and 2 pass, 3 and 2 are
    // refused.
    const auto fewest = smallCount(c.text(QStringLiteral("min_num_img")));
    const auto most = smallCount(c.text(QStringLiteral("img_count")));
    if (!fewest || !most || *fewest > *most)
        return Reply::fail(QStringLiteral("5103"), QStringLiteral("截图数量有误"));
    const auto shares = numberOf(p.value(QStringLiteral("task_number")));
    if (!shares || *shares < 1 || *shares > 10000)
        return Reply::fail(QStringLiteral("5104"), QStringLiteral("任务份数须为1-10000"));
    const auto reward = rewardFen(c.fen(QStringLiteral("amount")));
    if (!reward)
        return Reply::fail(QStringLiteral("5105"), QStringLiteral("赏金须为0.10-1000元"));
    const QDate deadline = QDate::fromString(c.text(QStringLiteral("end_time")), QStringLiteral("yyyy-MM-dd"));
    // Compared by calendar day in Beijing time: on 1 March the earliest deadline accepted is 4
    // March. A text that is not in the yyyy-MM-dd form gives an invalid date and the same refusal.
    if (!deadline.isValid() || deadline < c.beijingNow().date().addDays(3))
        return Reply::fail(QStringLiteral("5106"), QStringLiteral("截止日期须在三天之后"));
    const auto platform = numberOf(p.value(QStringLiteral("client_type")));
    if (!platform || (*platform != 0 && *platform != 1 && *platform != 10))
        return Reply::fail(QStringLiteral("5107"), QStringLiteral("平台有误"));
    // After this check both types are known to be readable whole numbers, so the value_or(0)
    // fallbacks further down do not come into play.
    if (!knownOption(store, QStringLiteral("REWARD_TASK_TYPE"), p.value(QStringLiteral("task_type")))
        || !knownOption(store, QStringLiteral("REWARD_TYPE"), p.value(QStringLiteral("reward_type"))))
        return Reply::fail(QStringLiteral("5108"), QStringLiteral("任务类型有误"));
    // The option's name is copied into the task, so a later change to the option list leaves
    // stored tasks as they were.
    const QString rewardName = store.value(QStringLiteral("SELECT name FROM reward_task_options WHERE kind = 'REWARD_TYPE' AND type = ?"),
                                           { numberOf(p.value(QStringLiteral("reward_type"))).value_or(0) }).toString();
    // Only an explicit 0 turns automatic publishing off; an absent or unreadable value counts as
    // 1. reviewBountyTask reads this to choose the state after a pass.
    const qint64 isAuto = numberOf(p.value(QStringLiteral("is_auto"))).value_or(1) == 0 ? 0 : 1;

    // The pictures, read whole before anything is stored.
    struct Picture
    {
        // A non-empty name refers to a picture the task already holds and leaves the image unused;
        // an empty one means the image holds new data.
        QString oldName;
        UploadedImage image;
    };
    QList<Picture> pictures;
    const QString list = c.text(QStringLiteral("img_str"));
    // An empty list is allowed and means a task without pictures; on an edit it removes the ones
    // stored before.
    if (!list.trimmed().isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(list.toUtf8());
        if (!doc.isArray() || doc.array().size() > 6)
            return Reply::fail(QStringLiteral("5109"), QStringLiteral("图片数据无效"));
        for (const QJsonValue &entry : doc.array()) {
            const QJsonObject o = entry.toObject();
            Picture picture;
            picture.oldName = o.value(QStringLiteral("imgname")).toString();
            // Old names are only noted here, because checking them needs the task's rows, which
            // are read inside the transaction.
            if (picture.oldName.isEmpty()) {
                picture.image = decodeUploadedImage(c, o.value(QStringLiteral("imgstr")).toString());
                if (!picture.image.error.isEmpty())
                    return Reply::fail(QStringLiteral("5109"), picture.image.error);
            }
            pictures.append(picture);
        }
    }

    const QString taskIdText = c.text(QStringLiteral("t_id")).trimmed();
    // The task row and its pictures are written together, and the checks on the stored task run in
    // the same transaction as the update that relies on them.
    store.transaction();
    try {
        // Every refusal from here on must go through this helper: a plain return would leave the
        // transaction open for whoever uses the store next.
        const auto refuse = [&store](const QString &code, const QString &message) {
            store.rollback();
            return Reply::fail(code, message);
        };
        qint64 taskId = 0;
        QHash<QString, QString> oldAddresses;
        // The state written by an edit; a new task has the same 2 written directly in its INSERT.
        int state = 2;
        if (!taskIdText.isEmpty()) {
            const QVariantMap task = store.one(
                QStringLiteral("SELECT id, publisher_id, publish_state, pay_status, escrow FROM reward_tasks WHERE id = ?"),
                { taskIdText.toLongLong() });
            if (task.isEmpty())
                return refuse(QStringLiteral("5001"), QStringLiteral("任务不存在"));
            if (task.value(QStringLiteral("publisher_id")).toLongLong() != c.sellerId())
                return refuse(QStringLiteral("5002"), QStringLiteral("只能修改自己发布的任务"));
            const int stored = task.value(QStringLiteral("publish_state")).toInt();
            // Only tasks waiting for payment (2) or rejected (3) may be changed; under review,
            // running, passed or cancelled ones are fixed.
            if (stored != 2 && stored != 3)
                return refuse(QStringLiteral("5003"), QStringLiteral("当前状态的任务不能修改"));
            const bool paid = task.value(QStringLiteral("pay_status")).toInt() == 1;
            if (stored == 2 && paid)
                return refuse(QStringLiteral("5003"), QStringLiteral("当前状态的任务不能修改"));
            // A paid task keeps what it holds in escrow: its shares times its reward must stay
            // that amount to the fen.
            const qint64 escrow = task.value(QStringLiteral("escrow")).toLongLong();
            // With 5000 fen in escrow, 10 shares at 500 or 20 at 250 are accepted, 11 at 500 are
            // not. The limits above keep the product at or below 1,000,000,000 fen, well within
            // qint64.
            if (paid && *shares * *reward != escrow)
                return refuse(QStringLiteral("5110"), QStringLiteral("已托管赏金%1元，任务份数×赏金须等于托管金额").arg(yuanText(escrow)));
            // A paid task gets this far only after a rejection, so it returns to review without a
            // second payment; an unpaid one waits for payment.
            state = paid ? 0 : 2;
            taskId = task.value(QStringLiteral("id")).toLongLong();
            for (const QVariantMap &row : store.all(QStringLiteral("SELECT img_url FROM reward_task_images WHERE task_id = ?"), { taskId })) {
                const QString address = row.value(QStringLiteral("img_url")).toString();
                // Keyed by the part after the last "/", since that is the name the client sends
                // back: an address ending in "/reward/a.png" is found as "a.png".
                oldAddresses.insert(address.section(u'/', -1), address);
            }
        }
        QStringList addresses;
        for (const Picture &picture : pictures) {
            if (!picture.oldName.isEmpty()) {
                // The map holds this task's own pictures only, so a name from another task is
                // refused, and a new task, whose map is empty, cannot use old names at all.
                if (!oldAddresses.contains(picture.oldName))
                    return refuse(QStringLiteral("5109"), QStringLiteral("图片不存在"));
                addresses.append(oldAddresses.value(picture.oldName));
            } else {
                // Addresses are appended in the order the client sent the pictures, old and new
                // mixed; that order becomes the stored position.
                addresses.append(storeUpload(c, QStringLiteral("reward"), c.sellerId(), picture.image));
            }
        }
        const QString icon = iconAddress.isEmpty() ? storeUpload(c, QStringLiteral("reward-icon"), c.sellerId(), iconImage)
                                                   : iconAddress;
        // These 14 values must stay in the order of the first 14 columns of both statements below,
        // the INSERT and the UPDATE; note that the most screenshots come before the fewest. Each
        // statement adds its own values at the end.
        const QVariantList fields { title, icon, numberOf(p.value(QStringLiteral("task_type"))).value_or(0), *shares, *reward,
                                    deadline.toString(QStringLiteral("yyyy-MM-dd")),
                                    percentDecoded(c.text(QStringLiteral("content"))),
                                    numberOf(p.value(QStringLiteral("reward_type"))).value_or(0), *most, *fewest,
                                    c.text(QStringLiteral("mobile")), isAuto, *platform, rewardName };
        // The id is still 0 when no "t_id" came with the request, which marks a new task.
        if (taskId == 0) {
            taskId = store.insert(
                QStringLiteral("INSERT INTO reward_tasks (title, icon, t_type, task_number, amount, end_time, content, reward_type, "
                               "img_count, min_num_img, mobile, is_auto, client_type, reward_name, publisher_id, create_time, begin_time, "
                               "publish_state, pay_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 0)"),
                fields + QVariantList { c.sellerId(), c.beijingText(), c.beijingText() });
        } else {
            // The reason of an earlier rejection is cleared with the new submission. Publisher,
            // creation time, pay_status and escrow are not among the columns, so a payment already
            // made stays on record.
            store.exec(QStringLiteral("UPDATE reward_tasks SET title = ?, icon = ?, t_type = ?, task_number = ?, amount = ?, "
                                      "end_time = ?, content = ?, reward_type = ?, img_count = ?, min_num_img = ?, mobile = ?, "
                                      "is_auto = ?, client_type = ?, reward_name = ?, publish_state = ?, review_content = NULL WHERE id = ?"),
                       fields + QVariantList { state, taskId });
            // The picture rows are replaced as a whole. The kept addresses were read into
            // oldAddresses beforehand, so deleting their rows loses nothing.
            store.exec(QStringLiteral("DELETE FROM reward_task_images WHERE task_id = ?"), { taskId });
        }
        for (int i = 0; i < addresses.size(); ++i)
            store.insert(QStringLiteral("INSERT INTO reward_task_images (task_id, position, img_url) VALUES (?, ?, ?)"),
                         { taskId, i, addresses[i] });
        store.commit();
        return Reply::ok(QString::number(taskId));
    } catch (const StoreError &) {
        // Undoes the half-written task and passes the error on, so the caller does not mistake it
        // for a refusal of the input.
        store.rollback();
        throw;
    }
}

// The publisher's own task, or the refusal to give: unknown, or someone else's.
std::optional<Reply> notOwnTask(Context &c, const QVariantMap &task)
{
    if (task.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("任务不存在"));
    if (task.value(QStringLiteral("publisher_id")).toLongLong() != c.sellerId())
        return Reply::fail(QStringLiteral("5002"), QStringLiteral("只能操作自己发布的任务"));
    // Nothing to refuse: the callers go on only when this optional is empty, and return its Reply
    // otherwise.
    return std::nullopt;
}

// The pay order of a task waiting for payment: the amount must be all shares times the reward to
// the fen; asked again while its order is unpaid, the same order answers.
Reply payInfo(Context &c)
{
    Store &store = c.store();
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    const QVariantMap task = store.one(
        QStringLiteral("SELECT id, publisher_id, publish_state, pay_status, task_number, amount FROM reward_tasks WHERE id = ?"), { taskId });
    if (auto refused = notOwnTask(c, task))
        return *refused;
    // Past this check the task is in state 2 and unpaid, the same condition payOrderStillDue asks
    // for again before money is taken.
    if (task.value(QStringLiteral("publish_state")).toInt() != 2 || task.value(QStringLiteral("pay_status")).toInt() == 1)
        return Reply::fail(QStringLiteral("5003"), QStringLiteral("当前状态的任务不需要支付"));
    // 20 shares at 150 fen make 3000 fen, shown as 30.00 yuan. The client must send that very
    // amount, so one working from outdated task data is told the right sum.
    const qint64 due = task.value(QStringLiteral("task_number")).toLongLong() * task.value(QStringLiteral("amount")).toLongLong();
    const auto asked = c.fen(QStringLiteral("amount"));
    if (!asked || *asked != due)
        return Reply::fail(QStringLiteral("5004"), QStringLiteral("金额有误，应付%1元").arg(yuanText(due)));
    // The amount is part of the search: once the task has been edited to another total, the old
    // order no longer matches and a new one is made, while a repeated request at the same total
    // adds no row.
    const QVariant open = store.value(
        QStringLiteral("SELECT id FROM reward_task_pay_orders WHERE task_id = ? AND paid = 0 AND amount = ? ORDER BY id DESC LIMIT 1"),
        { taskId, due });
    if (open.isValid() && !open.isNull())
        return Reply::ok(open.toString());
    // Order numbers start at 910001 and then follow the highest one: an empty table gives
    // max(910001, 1), and a highest id of 910004 gives 910005.
    const qint64 next = std::max<qint64>(910001, store.value(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM reward_task_pay_orders")).toLongLong());
    store.insert(QStringLiteral("INSERT INTO reward_task_pay_orders (id, task_id, seller_id, amount, create_time) VALUES (?, ?, ?, ?, ?)"),
                 { next, taskId, c.sellerId(), due, c.beijingText() });
    return Reply::ok(QString::number(next));
}

// A pay order pays its task only while the task waits for payment of exactly that amount: an
// older order of a task edited since, or of a cancelled task, pays nothing.
bool payOrderStillDue(Store &store, const QVariantMap &order)
{
    const QVariantMap task = store.one(QStringLiteral("SELECT publish_state, pay_status, task_number, amount FROM reward_tasks WHERE id = ?"),
                                       { order.value(QStringLiteral("task_id")) });
    // An order over 3000 fen raised for 20 shares at 150 is no longer due once the reward is 200,
    // because the task now asks for 4000. Edited back to 3000, it is due again.
    return !task.isEmpty() && task.value(QStringLiteral("publish_state")).toInt() == 2
        && task.value(QStringLiteral("pay_status")).toInt() == 0
        && task.value(QStringLiteral("task_number")).toLongLong() * task.value(QStringLiteral("amount")).toLongLong()
        == order.value(QStringLiteral("amount")).toLongLong();
}

// The signed pay fields of one channel for the caller's unpaid bounty pay order, as a JSON text.
Reply payJson(Context &c)
{
    Store &store = c.store();
    const QString payId = c.text(QStringLiteral("pay_id")).trimmed();
    const QVariantMap order = store.one(
        QStringLiteral("SELECT id, task_id, seller_id, amount, paid FROM reward_task_pay_orders WHERE id = ?"), { payId.toLongLong() });
    // Someone else's order gets the same answer as an unknown one.
    if (order.isEmpty() || order.value(QStringLiteral("seller_id")).toLongLong() != c.sellerId())
        return Reply::fail(QStringLiteral("5005"), QStringLiteral("支付单不存在"));
    // Has to come before the check for a stale order: a paid order's task has left state 2, so it
    // would otherwise be reported as expired instead of paid.
    if (order.value(QStringLiteral("paid")).toInt() == 1)
        return Reply::fail(QStringLiteral("5006"), QStringLiteral("赏金已托管"));
    if (!payOrderStillDue(store, order))
        return Reply::fail(QStringLiteral("5007"), QStringLiteral("支付单已失效，请重新发起支付"));
    // An absent channel becomes 0, which matches no branch and is refused as unsupported.
    const int paymentId = int(c.integer(QStringLiteral("payment_id")).value_or(0));
    QJsonObject fields;
    if (paymentId == 7 || paymentId == 9)
        fields = providerPayFields(c, payId, order.value(QStringLiteral("amount")).toLongLong(), paymentId,
                                   QStringLiteral("赏金任务 %1").arg(order.value(QStringLiteral("task_id")).toLongLong()));
    else if (paymentId == 16) {
        fields = webPayFields(c.baseUrl(), payId, paymentId);
        // The channel in the path: an address without "&", which this page's client takes as sent.
        fields.insert(QStringLiteral("yeepayurl"), QStringLiteral("%1/pay/web/16?pay_orderid=%2").arg(c.baseUrl(), payId));
    }
    else
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("不支持的支付方式"));
    // The fields travel as one JSON text inside the reply, not as a nested object.
    return Reply::ok(QString::fromUtf8(jsonText(fields)));
}

// Publishing a task that passed review by hand: it runs and the takers' hall lists it.
Reply releaseTask(Context &c)
{
    Store &store = c.store();
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    const QVariantMap task = store.one(QStringLiteral("SELECT id, publisher_id, publish_state FROM reward_tasks WHERE id = ?"), { taskId });
    if (auto refused = notOwnTask(c, task))
        return *refused;
    // State 4 is reached only through a pass with is_auto 0; a task with is_auto 1 goes straight
    // to 1 and has no need of this call.
    if (task.value(QStringLiteral("publish_state")).toInt() != 4)
        return Reply::fail(QStringLiteral("5003"), QStringLiteral("任务未通过审核，不能发布"));
    // The begin time set at creation is replaced by the moment of release, so the task starts when
    // takers can first see it.
    store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 1, begin_time = ? WHERE id = ?"), { c.beijingText(), taskId });
    return Reply::ok(QString(), QStringLiteral("发布成功"));
}

// Only the publisher cancels, and only a task that waits for payment, was rejected or passed
// review; a paid escrow goes back to the publisher's pay account once, with the state change.
Reply cancelTask(Context &c)
{
    Store &store = c.store();
    const qint64 taskId = c.integer(QStringLiteral("t_id")).value_or(-1);
    // Opened before the task is read, so that the state check, the change to 6 and the refund
    // belong together. A second cancel finds state 6 and is refused before it can add another
    // refund.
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
        // A task already cancelled gets its own message, though with the same code as the other
        // states that cannot be cancelled.
        if (state != 2 && state != 3 && state != 4)
            return refuse(QStringLiteral("5003"), state == 6 ? QStringLiteral("任务已取消") : QStringLiteral("当前状态的任务不能取消"));
        store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 6 WHERE id = ?"), { taskId });
        // A task in state 2 has not been paid, so it is cancelled without a refund row; a rejected
        // or passed one gives back the amount held in escrow.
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

// The amount in fen that a bounty pay order still asks for. A non-numeric, unknown or already paid
// order gives nothing; whether the task still waits for that payment is left to payOrderStillDue.
std::optional<qint64> bountyPayOrderDue(Store &store, const QString &payOrderId)
{
    bool ok = false;
    const qint64 id = payOrderId.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QVariantMap order = store.one(QStringLiteral("SELECT amount FROM reward_task_pay_orders WHERE id = ? AND paid = 0"), { id });
    if (order.isEmpty())
        return std::nullopt;
    return order.value(QStringLiteral("amount")).toLongLong();
}

// Books a payment notice on a bounty pay order. An empty result means the id is no bounty order;
// otherwise the marking tells what became of the notice. The checks run from paid to amount to
// still due, and only a notice that passes all three changes the order and the task.
std::optional<PayMarking> markBountyPayOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                                                 const QString &tradeNo, const QString &at)
{
    bool ok = false;
    const qint64 id = payOrderId.toLongLong(&ok);
    const QVariantMap order = ok ? store.one(QStringLiteral("SELECT id, task_id, amount, paid FROM reward_task_pay_orders WHERE id = ?"), { id })
                                 : QVariantMap();
    if (order.isEmpty())
        return std::nullopt;
    // A notice for a paid order changes neither order nor task. With a trade number it is put on
    // record and reported as a double payment; without one it counts as a mere repetition.
    if (order.value(QStringLiteral("paid")).toInt() == 1) {
        if (tradeNo.isEmpty())
            return PayMarking{ PayMarking::Repeated, QString() };
        recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, true, at);
        return PayMarking{ PayMarking::DoublePayment, QString() };
    }
    const qint64 due = order.value(QStringLiteral("amount")).toLongLong();
    // The sum must match to the fen: 2999 or 3001 for an order of 3000 is handed to
    // payOrderWrongAmount and leaves the task unpaid.
    if (notifiedFen != due)
        return payOrderWrongAmount(store, payOrderId, notifiedFen, due, paymentId, tradeNo, at);
    const qint64 taskId = order.value(QStringLiteral("task_id")).toLongLong();
    // The amount fits the order here, but the task may have been edited or cancelled since; then
    // the notice is treated as one for a closed order.
    if (!payOrderStillDue(store, order))
        return payOrderClosed(store, payOrderId, notifiedFen, paymentId, tradeNo, at,
                              QStringLiteral("task %1 is not waiting for a payment of %2").arg(taskId).arg(yuanText(due)));
    // Order, task and notice change together: an order marked paid beside a task still at 2 would
    // have the publisher asked for the money twice.
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE reward_task_pay_orders SET paid = 1, payment_id = ? WHERE id = ?"), { paymentId, id });
        // The escrow set here is the amount addTask holds later edits to and cancelTask refunds;
        // state 0 puts the task before reviewBountyTask.
        store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 0, pay_status = 1, escrow = ? WHERE id = ?"), { due, taskId });
        if (!tradeNo.isEmpty())
            recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, false, at);
        store.commit();
    } catch (...) {
        // Catches every exception, not just StoreError, so that no failure in between leaves the
        // transaction open; the error still reaches the caller.
        store.rollback();
        throw;
    }
    return PayMarking{ PayMarking::Paid, QString() };
}

// Decides a task under review. An empty text means the verdict was carried out; any other text is
// the reason it was not.
QString reviewBountyTask(Store &store, qint64 taskId, const QString &verdict, const QString &reason)
{
    const QVariantMap task = store.one(QStringLiteral("SELECT publish_state, is_auto FROM reward_tasks WHERE id = ?"), { taskId });
    if (task.isEmpty())
        return QStringLiteral("no task %1").arg(taskId);
    // Only state 0 is open to a verdict, so a second one on the same task is refused and cannot
    // overturn the first.
    if (task.value(QStringLiteral("publish_state")).toInt() != 0)
        return QStringLiteral("task %1 is not under review").arg(taskId);
    if (verdict == u"pass") {
        // With is_auto 1 the task runs at once (1); otherwise it waits in 4 until its publisher
        // calls releaseTask.
        const int next = task.value(QStringLiteral("is_auto")).toInt() == 1 ? 1 : 4;
        store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = ? WHERE id = ?"), { next, taskId });
        return QString();
    }
    if (verdict == u"reject") {
        // The escrow is left alone: the publisher may hand the task in again for the same total,
        // or cancel it and have the amount refunded. The reason stays on the task until addTask
        // clears it.
        store.exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 3, review_content = ? WHERE id = ?"), { reason, taskId });
        return QString();
    }
    return QStringLiteral("verdict is \"pass\" or \"reject\"");
}

// Uses the same service and method as registerBounty, so the actions registered in both places
// have to differ.
void registerBountyPublish(Dispatcher &d)
{
    const QString service = QStringLiteral("RewardTaskService");
    const QString method = QStringLiteral("CouponsMain");
    d.add(service, method, QStringLiteral("get_type_list"), Access::Seller, typeList);
    d.add(service, method, QStringLiteral("add_reward_task"), Access::Seller, refusingGuest(addTask));
    d.add(service, method, QStringLiteral("add_reward_task_pay_info"), Access::Seller, refusingGuest(payInfo));
    d.add(service, method, QStringLiteral("get_reward_task_pay_json"), Access::Seller, refusingGuest(payJson));
    d.add(service, method, QStringLiteral("release_reward_task"), Access::Seller, refusingGuest(releaseTask));
    d.add(service, method, QStringLiteral("cancel_reward_task"), Access::Seller, cancelTask);
}

} // namespace Sandbox::Handlers
