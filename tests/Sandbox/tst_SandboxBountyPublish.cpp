// The bounty publisher's actions as the sandbox serves them: the options offered when a task is
// written, the task's submission with its checks and pictures, and the cancellation of a stored
// task with the refund of its escrow.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Sandbox;

namespace {

// The default caller is the merchant, seller 1002, who publishes the tasks these tests create.
// Tests of a stranger's request pass Seed::seller instead. As `params` is a copy, a test can send
// the same task object again after changing it.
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

// Reads the state from the store, so a check does not rest on what the reply claims. The values as
// the tests below use them: 0 under review, 1 online, 2 waiting for payment, 3 rejected, 4 passed
// but not yet released, 6 cancelled.
int stateOf(Fixture &f, qint64 taskId)
{
    return f.server.store().value(QStringLiteral("SELECT publish_state FROM reward_tasks WHERE id = ?"), { taskId }).toInt();
}

// Amounts are in fen. Returning all rows lets a test tell no refund from one refund and one refund
// from two.
QList<QVariantMap> refundsOf(Fixture &f, qint64 taskId)
{
    return f.server.store().all(QStringLiteral("SELECT seller_id, amount FROM reward_task_refunds WHERE task_id = ?"), { taskId });
}

// A small picture as base64 JPEG text, as the publishing pages send new pictures.
QString pictureData()
{
    // Size and colour are fixed, so repeated calls give the same bytes. aNewTaskWaitsForPayment
    // relies on this when it compares a served file with a fresh call.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, since a buffer has no file name whose suffix could tell it.
    picture.save(&buffer, "JPEG");
    return QString::fromLatin1(bytes.toBase64());
}

// The icon as the publishing pages send it: the JSON text of one picture.
QString iconData()
{
    // The array is turned into text because the icon field holds a string with JSON inside it, not
    // a JSON array.
    return QString::fromUtf8(QJsonDocument(QJsonArray { QJsonObject { { QStringLiteral("imgstr"), pictureData() },
                                                                      { QStringLiteral("imgname"), QStringLiteral("TaskIcon.png") } } })
                                 .toJson());
}

// A task that passes every check; its deadline is three days after the fixture's Beijing noon.
QJsonObject goodTask()
{
    // Title and content are percent-encoded UTF-8, which the server decodes before storing. Some
    // numbers are strings and others JSON numbers, and both forms have to be read. An empty t_id
    // asks for a new task; tests put an id there to submit a stored one again. 3 shares of 19.99
    // make 59.97 yuan, or 5997 fen, the total that many checks below use.
    return {
        { QStringLiteral("title"), QStringLiteral("%E7%9C%8B%E5%B9%BF%E5%91%8A%E9%A2%86%E7%BA%A2%E5%8C%85") },
        { QStringLiteral("icon"), iconData() },
        { QStringLiteral("content"), QStringLiteral("%E6%88%AA%E5%9B%BE") },
        { QStringLiteral("min_num_img"), QStringLiteral("1") },
        { QStringLiteral("img_count"), QStringLiteral("3") },
        { QStringLiteral("img_str"), QString() },
        { QStringLiteral("task_number"), QStringLiteral("3") },
        { QStringLiteral("amount"), QStringLiteral("19.99") },
        { QStringLiteral("end_time"), QStringLiteral("2026-12-20") },
        { QStringLiteral("is_auto"), 1 },
        { QStringLiteral("client_type"), 10 },
        { QStringLiteral("mobile"), QStringLiteral("13800001002") },
        { QStringLiteral("task_type"), 0 },
        { QStringLiteral("reward_type"), 1 },
        { QStringLiteral("t_id"), QString() },
    };
}

QJsonObject addTask(Fixture &f, const QJsonObject &task, const SeedAccount &who = Seed::merchant)
{
    // 04:00 UTC is 12:00 in Beijing on 17 December, which puts the deadline in goodTask exactly
    // three days ahead. The clock is set on each call, so a second submission is judged by the
    // same time as the first.
    f.server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    return publishCall(f, QStringLiteral("add_reward_task"), task, who).reply();
}

// A kept picture has a name and no data, a new one has data and no name. Kept ones come first, so
// a test knows at which position to find them. With nothing to list the result is the text of an
// empty array.
QString pictureList(const QStringList &oldNames, int newOnes)
{
    QJsonArray list;
    for (const QString &name : oldNames)
        list.append(QJsonObject { { QStringLiteral("imgname"), name }, { QStringLiteral("imgstr"), QString() } });
    for (int i = 0; i < newOnes; ++i)
        list.append(QJsonObject { { QStringLiteral("imgname"), QString() }, { QStringLiteral("imgstr"), pictureData() } });
    return QString::fromUtf8(QJsonDocument(list).toJson());
}

// The order by position is what lets tests speak of the first and second picture. An unknown task
// gives an empty list.
QStringList picturesOf(Fixture &f, qint64 taskId)
{
    QStringList out;
    for (const QVariantMap &row : f.server.store().all(
             QStringLiteral("SELECT img_url FROM reward_task_images WHERE task_id = ? ORDER BY position"), { taskId }))
        out.append(row.value(QStringLiteral("img_url")).toString());
    return out;
}

} // namespace

// The tests follow a task through its life: add_reward_task stores it waiting for payment,
// add_reward_task_pay_info makes a pay order, markPayOrderPaid fills the escrow and moves the task
// to review, and the reviewer passes or rejects it. A passed task is released by hand or goes
// online by itself; a rejected one can be submitted again or cancelled. Each test or data row
// starts from a fresh Fixture, so ids and counts begin anew. Requests carry yuan, while the store
// and the payment calls use fen.
class tst_SandboxBountyPublish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionsComeFromTheTable();
    void addChecksItsFields_data();
    void addChecksItsFields();
    void aNewTaskWaitsForPayment();
    void submittingAgainByState_data();
    void submittingAgainByState();
    void onlyThePublisherSubmitsAgain();
    void payOrderForTheExactEscrow_data();
    void payOrderForTheExactEscrow();
    void paidOnceToTheFen();
    void reviewerAndRelease_data();
    void reviewerAndRelease();
    void cancelByState_data();
    void cancelByState();
    void onlyThePublisherCancels();
    void aRepeatChangesNothing();
    void editAfterPaymentKeepsTheEscrow_data();
    void editAfterPaymentKeepsTheEscrow();
    void anOlderPayOrderPaysNothing_data();
    void anOlderPayOrderPaysNothing();
    void payAmountSentAsANumber_data();
    void payAmountSentAsANumber();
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
    // The same running server is asked again, so an answer kept from the first call would still
    // list the two reward types and fail the next check.
    const QJsonObject after = publishCall(f, QStringLiteral("get_type_list"), {}).reply();
    QVERIFY(after.value(QStringLiteral("Data")).toObject().value(QStringLiteral("REWARD_TYPE")).toArray().isEmpty());
}

void tst_SandboxBountyPublish::addChecksItsFields_data()
{
    QTest::addColumn<QString>("key");
    // The column holds a QJsonValue, not a string, because the JSON type is part of the test: "10"
    // and 10 must both pass, while 10.5 and 1e300 can be sent only as numbers.
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("title of three") << "title" << QJsonValue("abc") << false;
    QTest::newRow("title of four") << "title" << QJsonValue("abcd") << true;
    // With the rows above this marks the limits of the title: 3 characters are too few, 4 are
    // enough and 21 are too many.
    QTest::newRow("title of 21") << "title" << QJsonValue(QString(21, u'x')) << false;
    // The length is five whether the plus is kept or read as a space, so this row tests only that
    // it is accepted. submittingAgainByState shows that it is stored as a space.
    QTest::newRow("title with a plus") << "title" << QJsonValue("ab+cd") << true;
    QTest::newRow("no icon") << "icon" << QJsonValue("") << false;
    QTest::newRow("icon that is no picture") << "icon" << QJsonValue("[{\"imgstr\": \"aGVsbG8=\", \"imgname\": \"TaskIcon.png\"}]")
                                             << false;
    QTest::newRow("icon without its picture") << "icon" << QJsonValue("[{\"imgname\": \"TaskIcon.png\"}]") << false;
    // An icon that already has an address may be sent back as that address, without its picture.
    // The next row shows that a name alone is not enough.
    QTest::newRow("icon as the address it had") << "icon" << QJsonValue("http://host/pictures/icon.png") << true;
    QTest::newRow("icon as a bare name") << "icon" << QJsonValue("icon.png") << false;
    QTest::newRow("seven pictures at most") << "img_count" << QJsonValue("7") << false;
    // Only the minimum is changed here; the maximum stays at the 3 of goodTask, so 4 is above it.
    QTest::newRow("fewest above most") << "min_num_img" << QJsonValue("4") << false;
    QTest::newRow("no shares") << "task_number" << QJsonValue("0") << false;
    // The upper limit is inclusive: 10000 passes and 10001 does not. At the lower end 0 is
    // refused.
    QTest::newRow("10000 shares") << "task_number" << QJsonValue("10000") << true;
    QTest::newRow("10001 shares") << "task_number" << QJsonValue("10001") << false;
    // Numbers no whole number holds are refused, never cast or cut.
    QTest::newRow("shares far beyond any number") << "task_number" << QJsonValue(1e300) << false;
    // 10 and 11 would both be allowed, so a server that rounded or cut 10.5 would accept this row
    // by mistake.
    QTest::newRow("half a share more") << "task_number" << QJsonValue(10.5) << false;
    QTest::newRow("10 shares as a number") << "task_number" << QJsonValue(10) << true;
    QTest::newRow("task type far beyond any number") << "task_type" << QJsonValue(1e300) << false;
    QTest::newRow("platform far below any number") << "client_type" << QJsonValue(-1e300) << false;
    // Together with the next three rows this sets the range of one reward: 0.10 and 1000.00 are
    // still accepted, one fen beyond either end is not.
    QTest::newRow("reward 0.09") << "amount" << QJsonValue("0.09") << false;
    QTest::newRow("reward 0.10") << "amount" << QJsonValue("0.10") << true;
    QTest::newRow("reward 1000.00") << "amount" << QJsonValue("1000.00") << true;
    QTest::newRow("reward 1000.01") << "amount" << QJsonValue("1000.01") << false;
    // 0.125 yuan is 12.5 fen. It lies inside the allowed range, so only the half fen can be the
    // reason for refusing it.
    QTest::newRow("reward in part fen") << "amount" << QJsonValue("0.125") << false;
    // The clock stands at 17 December, so this is two days ahead. The 20th, which goodTask uses,
    // is accepted.
    QTest::newRow("deadline two days ahead") << "end_time" << QJsonValue("2026-12-19") << false;
    QTest::newRow("deadline unreadable") << "end_time" << QJsonValue("20.12.2026") << false;
    // 0 is accepted here and 10 in each row that keeps the value of goodTask; 2, in the next row,
    // is refused.
    QTest::newRow("android only") << "client_type" << QJsonValue(0) << true;
    QTest::newRow("platform 2") << "client_type" << QJsonValue(2) << false;
    QTest::newRow("unknown task type") << "task_type" << QJsonValue(9) << false;
    QTest::newRow("unknown reward type") << "reward_type" << QJsonValue(9) << false;
    QTest::newRow("picture list no JSON") << "img_str" << QJsonValue("[{") << false;
    QTest::newRow("picture that is no picture") << "img_str"
                                                << QJsonValue("[{\"imgname\": \"\", \"imgstr\": \"aGVsbG8=\"}]") << false;
    // A name without data claims a picture the task already has. A new task has none, so the claim
    // must fail, while submittingAgainByState sends the name of a picture really held.
    QTest::newRow("old picture the task does not hold") << "img_str"
                                                        << QJsonValue("[{\"imgname\": \"a.jpg\", \"imgstr\": \"\"}]") << false;
}

void tst_SandboxBountyPublish::addChecksItsFields()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, accepted);
    Fixture f;
    // Counting the rows before and after shows what was stored, so a refusal that still left a
    // task behind would be caught.
    const qint64 before = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_tasks")).toLongLong();
    QJsonObject task = goodTask();
    // Replaces one field of a task that passes as it stands, so a refusal can come only from the
    // value under test.
    task.insert(key, value);
    const QJsonObject reply = addTask(f, task);
    const qint64 after = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_tasks")).toLongLong();
    if (accepted) {
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        QCOMPARE(after, before + 1);
    } else {
        // Any code but 0000 counts as a refusal, so the test does not fix which one. The message
        // must not be empty, as it is what tells the publisher the reason.
        QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
        QCOMPARE(after, before);
    }
}

void tst_SandboxBountyPublish::aNewTaskWaitsForPayment()
{
    Fixture f;
    QJsonObject task = goodTask();
    task.insert(QStringLiteral("img_str"), pictureList({}, 2));
    const QJsonObject reply = addTask(f, task);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Data carries the new id as text. Anything that is not a number converts to 0, which the next
    // check catches.
    const qint64 id = reply.value(QStringLiteral("Data")).toString().toLongLong();
    QVERIFY(id > 0);
    const QVariantMap row = f.server.store().one(
        QStringLiteral("SELECT title, content, amount, task_number, publish_state, pay_status, publisher_id FROM reward_tasks WHERE id = ?"),
        { id });
    QCOMPARE(row.value(QStringLiteral("title")).toString(), QStringLiteral("看广告领红包"));
    QCOMPARE(row.value(QStringLiteral("content")).toString(), QStringLiteral("截图"));
    // The 19.99 sent as text is stored as 1999 whole fen.
    QCOMPARE(row.value(QStringLiteral("amount")).toLongLong(), qint64(1999));
    QCOMPARE(row.value(QStringLiteral("task_number")).toInt(), 3);
    // A task is stored before it is paid for: state 2 with pay status 0. It reaches review only
    // through markPayOrderPaid.
    QCOMPARE(row.value(QStringLiteral("publish_state")).toInt(), 2);
    QCOMPARE(row.value(QStringLiteral("pay_status")).toInt(), 0);
    QCOMPARE(row.value(QStringLiteral("publisher_id")).toLongLong(), qint64(1002));
    // The pictures are served files.
    const QStringList pictures = picturesOf(f, id);
    QCOMPARE(pictures.size(), 2);
    // Both pictures have the same bytes, so differing addresses show that every upload gets a file
    // of its own.
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(pictures[0].contains(QStringLiteral("/uploads/")));
    // So is the icon: its address serves the picture sent, as the hall shows it.
    const QString icon = f.server.store().value(QStringLiteral("SELECT icon FROM reward_tasks WHERE id = ?"), { id }).toString();
    // The stored address begins with the placeholder {base}, not with a host. It has to be
    // replaced by the server's current address before the icon can be fetched, as is done below.
    QVERIFY2(icon.startsWith(QStringLiteral("{base}/uploads/")), qPrintable(icon));
    // The manager is declared before the reply so that it is destroyed after it. The reply is the
    // manager's child, and the other order would delete it twice.
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> served(manager.get(QNetworkRequest(QUrl(QString(icon).replace(QStringLiteral("{base}"), f.server.baseUrl())))));
    QEventLoop loop;
    // The request runs asynchronously and needs the event loop. Connecting before exec is enough,
    // because the reply finishes only once events are handled.
    QObject::connect(served.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(served->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Compares the whole content, so the file must be served byte for byte as sent, not encoded
    // anew.
    QCOMPARE(served->readAll().toBase64(), pictureData().toLatin1());
}

void tst_SandboxBountyPublish::submittingAgainByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("paid");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("after");
    // Whether the task is paid decides where an accepted one goes: with its escrow held it returns
    // to review (0), without it to payment (2).
    QTest::newRow("rejected, paid: back to review") << 3 << 1 << true << 0;
    QTest::newRow("rejected, unpaid: to payment") << 3 << 0 << true << 2;
    QTest::newRow("its pay order failed: stays waiting") << 2 << 0 << true << 2;
    // From here on submitting is refused, and `after` equals `state` because nothing may move.
    QTest::newRow("under review") << 0 << 1 << false << 0;
    QTest::newRow("passed review") << 4 << 1 << false << 4;
    QTest::newRow("cancelled") << 6 << 0 << false << 6;
}

void tst_SandboxBountyPublish::submittingAgainByState()
{
    QFETCH(int, state);
    QFETCH(int, paid);
    QFETCH(bool, accepted);
    QFETCH(int, after);
    Fixture f;
    // Created with one picture, then set to the wanted state by SQL, which spares the walk through
    // payment and review. A paid row gets the escrow its shares need, 3 x 1999 = 5997 fen. The
    // second submission keeps shares and reward, so its total still matches that escrow.
    QJsonObject task = goodTask();
    task.insert(QStringLiteral("img_str"), pictureList({}, 1));
    const QString id = addTask(f, task).value(QStringLiteral("Data")).toString();
    // A paid task holds its shares times its reward in escrow.
    f.server.store().exec(QStringLiteral("UPDATE reward_tasks SET publish_state = ?, pay_status = ?,"
                                         " escrow = CASE WHEN ? = 1 THEN task_number * amount ELSE 0 END WHERE id = ?"),
                          { state, paid, paid, id.toLongLong() });
    // value(0) gives an empty string when there is no picture, where an index would be out of
    // range.
    const QString kept = picturesOf(f, id.toLongLong()).value(0);

    // Again with the kept picture by its name, one new one and a new title.
    task.insert(QStringLiteral("t_id"), id);
    // The plus is read as a space, so the stored title is expected to be "new title".
    task.insert(QStringLiteral("title"), QStringLiteral("new+title"));
    // The part after the last slash is the bare file name, the form in which a kept picture is
    // sent back.
    task.insert(QStringLiteral("img_str"), pictureList({ kept.section(u'/', -1) }, 1));
    const QJsonObject reply = addTask(f, task);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString() == u"0000", accepted);
    QCOMPARE(stateOf(f, id.toLongLong()), after);
    const QString title = f.server.store().value(QStringLiteral("SELECT title FROM reward_tasks WHERE id = ?"), { id.toLongLong() }).toString();
    const QStringList pictures = picturesOf(f, id.toLongLong());
    // A refusal must leave everything as it was: the old title and the one old picture, without
    // the new upload.
    if (!accepted) {
        QCOMPARE(title, QStringLiteral("看广告领红包"));
        QCOMPARE(pictures, QStringList { kept });
        return;
    }
    // The same id comes back, so the stored task was changed and no second one was made.
    QCOMPARE(reply.value(QStringLiteral("Data")).toString(), id);
    QCOMPARE(title, QStringLiteral("new title"));
    QCOMPARE(pictures.size(), 2);
    // The kept picture holds both its address and its first place; the new one follows it.
    QCOMPARE(pictures[0], kept);
}

void tst_SandboxBountyPublish::onlyThePublisherSubmitsAgain()
{
    Fixture f;
    QJsonObject task = goodTask();
    // 860004 is rejected (state 3), a state in which submittingAgainByState sees its publisher's
    // submission accepted. The refusal here is therefore due to the caller.
    task.insert(QStringLiteral("t_id"), QStringLiteral("860004"));
    const QJsonObject reply = addTask(f, task, Seed::seller);
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(stateOf(f, 860004), 3);
}

namespace {

// A new task of `shares` × `reward` by the merchant; its id.
QString storedTask(Fixture &f, const QString &shares, const QString &reward, int isAuto = 0)
{
    // Starts from goodTask and changes only the money and is_auto. That flag defaults to 0 here,
    // unlike the 1 in goodTask, so a passed task waits for its release. A refused submission
    // returns no id, which the checks of the calling test then run into.
    QJsonObject task = goodTask();
    task.insert(QStringLiteral("task_number"), shares);
    task.insert(QStringLiteral("amount"), reward);
    task.insert(QStringLiteral("is_auto"), isAuto);
    return addTask(f, task).value(QStringLiteral("Data")).toString();
}

// The amount is text in yuan, passed on unchanged so that tests can try spellings such as "5" and
// "5.00". payAmountSentAsANumber builds its own call because it needs a JSON number.
QJsonObject payInfo(Fixture &f, const QString &taskId, const QString &amount, const SeedAccount &who = Seed::merchant)
{
    return publishCall(f, QStringLiteral("add_reward_task_pay_info"),
                       { { QStringLiteral("t_id"), taskId }, { QStringLiteral("amount"), amount } }, who).reply();
}

// The loopback reviewer: the HTTP status of its answer.
int review(Fixture &f, const QString &taskId, const QString &verdict)
{
    // The verdict goes to a plain HTTP route and not through publishCall. The manager outlives the
    // reply because it is declared first, and the local event loop makes the call wait for the
    // answer.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(f.server.baseUrl() + QStringLiteral("/sandbox/bounty/review")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The reason is sent with either verdict. reviewerAndRelease expects to find it stored after a
    // rejection.
    const QJsonObject body { { QStringLiteral("t_id"), taskId }, { QStringLiteral("verdict"), verdict },
                             { QStringLiteral("reason"), QStringLiteral("图片不清晰") } };
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QJsonDocument(body).toJson()));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

void tst_SandboxBountyPublish::payOrderForTheExactEscrow_data()
{
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("reward");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("10 x 0.50 as 5.00") << "10" << "0.50" << "5.00" << true;
    QTest::newRow("10 x 0.50 as 5") << "10" << "0.50" << "5" << true;
    QTest::newRow("3 x 19.99 as 59.97") << "3" << "19.99" << "59.97" << true;
    // This is 59.97 after passing through a 32-bit float. It would round to the right fen, yet it
    // is refused: the amount must be exact, not merely near.
    QTest::newRow("3 x 19.99 in single precision") << "3" << "19.99" << "59.9699993133545" << false;
    // 3 x 0.10 is 0.30, so 0.29 is a single fen too little.
    QTest::newRow("one fen short") << "3" << "0.10" << "0.29" << false;
}

void tst_SandboxBountyPublish::payOrderForTheExactEscrow()
{
    QFETCH(QString, shares);
    QFETCH(QString, reward);
    QFETCH(QString, amount);
    QFETCH(bool, accepted);
    Fixture f;
    const QString id = storedTask(f, shares, reward);
    const QJsonObject reply = payInfo(f, id, amount);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString() == u"0000", accepted);
    // Counts all pay orders. The table starts out empty, so a refused request must leave 0 and an
    // accepted one exactly 1.
    const qint64 orders = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_pay_orders")).toLongLong();
    if (!accepted) {
        // Only the start of the message is compared, because the sum due that follows it differs
        // from row to row.
        QVERIFY(reply.value(QStringLiteral("Message")).toString().startsWith(QStringLiteral("金额有误，应付")));
        QCOMPARE(orders, qint64(0));
        return;
    }
    // The first pay order in a fresh store has the number 910001, so the number itself can be
    // compared.
    QCOMPARE(reply.value(QStringLiteral("Data")).toString(), QStringLiteral("910001"));
    // Asked again while unpaid: the same order.
    QCOMPARE(payInfo(f, id, amount).value(QStringLiteral("Data")).toString(), QStringLiteral("910001"));
    QCOMPARE(orders, qint64(1));
    // Only the publisher asks.
    QVERIFY(payInfo(f, id, amount, Seed::seller).value(QStringLiteral("Code")).toString() != u"0000");
}

void tst_SandboxBountyPublish::paidOnceToTheFen()
{
    Fixture f;
    const QString id = storedTask(f, QStringLiteral("3"), QStringLiteral("19.99"));
    const QString order = payInfo(f, id, QStringLiteral("59.97")).value(QStringLiteral("Data")).toString();
    Store &store = f.server.store();
    // A notice of another amount pays nothing; what the provider took is kept to refund.
    QCOMPARE(Handlers::markPayOrderPaid(store, order, 5996, 7, QStringLiteral("T1")).outcome, Handlers::PayMarking::LatePayment);
    // The wrong amount, 5996 fen for an order of 5997, leaves the task waiting for payment, so the
    // right notice can still pay the same order further down.
    QCOMPARE(stateOf(f, id.toLongLong()), 2);
    // The notice is kept with the 5996 fen really received and marked for refund, so the payer's
    // money stays on record.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE trade_no = 'T1' AND refund = 1 AND amount = 5996"))
                 .toInt(),
             1);
    // Carries a new trade number, T2. T1 is already on record as a payment to refund.
    QCOMPARE(Handlers::markPayOrderPaid(store, order, 5997, 7, QStringLiteral("T2")).outcome, Handlers::PayMarking::Paid);
    QCOMPARE(stateOf(f, id.toLongLong()), 0);
    // The escrow is the full 3 x 1999 fen, held from the moment of payment.
    QCOMPARE(store.value(QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = ?"), { id.toLongLong() }).toLongLong(), qint64(5997));
    // The same trade again changes nothing; the order is then paid and asks nothing more.
    QCOMPARE(Handlers::markPayOrderPaid(store, order, 5997, 7, QStringLiteral("T2")).outcome, Handlers::PayMarking::Repeated);
    // Once the order is paid nothing is due on it, and the request for pay fields below is refused
    // for the same order.
    QVERIFY(!Handlers::bountyPayOrderDue(store, order));
    const QJsonObject again = publishCall(f, QStringLiteral("get_reward_task_pay_json"),
                                          { { QStringLiteral("pay_id"), order }, { QStringLiteral("payment_id"), 7 } }).reply();
    QVERIFY(again.value(QStringLiteral("Code")).toString() != u"0000");
}

void tst_SandboxBountyPublish::reviewerAndRelease_data()
{
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("isAuto");
    // The state expected after the verdict. When a task passes, is_auto chooses between waiting
    // for release (4) and going online at once (1).
    QTest::addColumn<int>("reviewed");
    QTest::newRow("passed, published by hand") << "pass" << 0 << 4;
    QTest::newRow("passed, online by itself") << "pass" << 1 << 1;
    QTest::newRow("rejected") << "reject" << 0 << 3;
}

void tst_SandboxBountyPublish::reviewerAndRelease()
{
    QFETCH(QString, verdict);
    QFETCH(int, isAuto);
    QFETCH(int, reviewed);
    Fixture f;
    const QString id = storedTask(f, QStringLiteral("3"), QStringLiteral("0.10"), isAuto);
    // Not under review yet: the reviewer is refused.
    QCOMPARE(review(f, id, verdict), 409);
    // Payment is what brings the task under review: 3 x 0.10 is 0.30 yuan, marked as paid with 30
    // fen. The verdict refused with 409 above is then accepted with 200.
    const QString order = payInfo(f, id, QStringLiteral("0.30")).value(QStringLiteral("Data")).toString();
    QCOMPARE(Handlers::markPayOrderPaid(f.server.store(), order, 30, 9, QStringLiteral("W1")).outcome, Handlers::PayMarking::Paid);
    QCOMPARE(review(f, id, verdict), 200);
    QCOMPARE(stateOf(f, id.toLongLong()), reviewed);
    const QJsonObject released = publishCall(f, QStringLiteral("release_reward_task"), { { QStringLiteral("t_id"), id } }).reply();
    // Release is tried in every row but may succeed only from state 4. A task already online and a
    // rejected one are both refused.
    QCOMPARE(released.value(QStringLiteral("Code")).toString() == u"0000", reviewed == 4);
    // A release moves 4 to 1; a refused one leaves the state the review gave, 1 or 3.
    QCOMPARE(stateOf(f, id.toLongLong()), reviewed == 4 ? 1 : reviewed);
    if (reviewed == 3)
        QCOMPARE(f.server.store().value(QStringLiteral("SELECT review_content FROM reward_tasks WHERE id = ?"), { id.toLongLong() }).toString(),
                 QStringLiteral("图片不清晰"));
}

void tst_SandboxBountyPublish::cancelByState_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("cancelled");
    // In fen. -1 stands for no refund row at all, which is not the same as a refund of 0.
    QTest::addColumn<qint64>("refundFen");
    QTest::newRow("waiting for payment, unpaid") << QStringLiteral("860002") << true << qint64(-1);
    // 3 x 1999 = 5997 fen, the whole escrow. Of the tasks that can be cancelled, only the paid
    // ones get a refund.
    QTest::newRow("rejected, paid 3 x 19.99") << QStringLiteral("860003") << true << qint64(5997);
    QTest::newRow("rejected, unpaid") << QStringLiteral("860004") << true << qint64(-1);
    QTest::newRow("passed, paid 10 x 1.50") << QStringLiteral("860005") << true << qint64(1500);
    // From this row on the cancellation is refused, including for an id that does not exist.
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
    // Remembered so that a refusal can be checked against whatever state the seeded task has,
    // without a further column for it.
    const int before = stateOf(f, id);
    const QJsonObject reply = cancel(f, task);
    const QString code = reply.value(QStringLiteral("Code")).toString();
    if (!cancelled) {
        // A refusal has to explain itself, leave the state alone and write no refund.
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
        // Exactly one refund, for the full amount, to the publisher's own account 1002.
        QCOMPARE(refunds.size(), 1);
        QCOMPARE(refunds.first().value(QStringLiteral("amount")).toLongLong(), refundFen);
        QCOMPARE(refunds.first().value(QStringLiteral("seller_id")).toLongLong(), qint64(1002));
    }
}

void tst_SandboxBountyPublish::onlyThePublisherCancels()
{
    Fixture f;
    // The publisher can cancel 860003 and gets 5997 fen back, as cancelByState shows, so here only
    // the caller can be the reason for the refusal.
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
    // The message says that the task is already cancelled, so the publisher can tell a repeat from
    // a real failure.
    QCOMPARE(again.value(QStringLiteral("Message")).toString(), QStringLiteral("任务已取消"));
    // Still one refund after two calls. A second row would pay the escrow back twice.
    QCOMPARE(refundsOf(f, 860003).size(), 1);
}

void tst_SandboxBountyPublish::editAfterPaymentKeepsTheEscrow_data()
{
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("reward");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the same total") << "3" << "19.99" << true;
    // 1 x 5997 fen equals 3 x 1999 fen. Shares and reward may change after payment as long as
    // their product does not.
    QTest::newRow("the same total in other shares") << "1" << "59.97" << true;
    // 4 x 1999 = 7996 fen is more than the escrow, and 3 x 1998 = 5994 in the next row is less.
    // Both are refused, so an edit neither asks for more money nor leaves some over.
    QTest::newRow("more shares") << "4" << "19.99" << false;
    QTest::newRow("a smaller reward") << "3" << "19.98" << false;
}

void tst_SandboxBountyPublish::editAfterPaymentKeepsTheEscrow()
{
    QFETCH(QString, shares);
    QFETCH(QString, reward);
    QFETCH(bool, accepted);
    Fixture f;
    const QString id = storedTask(f, QStringLiteral("3"), QStringLiteral("19.99"));
    // Takes the real way to a paid and rejected task, order, payment and verdict, so the escrow
    // under test is the one the payment wrote.
    const QString order = payInfo(f, id, QStringLiteral("59.97")).value(QStringLiteral("Data")).toString();
    Store &store = f.server.store();
    QCOMPARE(Handlers::markPayOrderPaid(store, order, 5997, 7, QStringLiteral("T1")).outcome, Handlers::PayMarking::Paid);
    QCOMPARE(review(f, id, QStringLiteral("reject")), 200);
    QCOMPARE(stateOf(f, id.toLongLong()), 3);
    // A fresh goodTask differs from the stored task in is_auto too, but only shares and reward
    // count for the total.
    QJsonObject task = goodTask();
    task.insert(QStringLiteral("t_id"), id);
    task.insert(QStringLiteral("task_number"), shares);
    task.insert(QStringLiteral("amount"), reward);
    const QJsonObject reply = addTask(f, task);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString() == u"0000", accepted);
    const QVariantMap row = store.one(QStringLiteral("SELECT task_number, amount, escrow, publish_state FROM reward_tasks WHERE id = ?"),
                                      { id.toLongLong() });
    // Whatever the answer, escrow = shares × reward.
    QCOMPARE(row.value(QStringLiteral("escrow")).toLongLong(), qint64(5997));
    // Checks the product and not the single values, as an accepted edit may split the same 5997
    // fen differently.
    QCOMPARE(row.value(QStringLiteral("task_number")).toLongLong() * row.value(QStringLiteral("amount")).toLongLong(), qint64(5997));
    // An accepted edit goes straight back to review without a new payment; a refused one leaves
    // the task rejected.
    QCOMPARE(row.value(QStringLiteral("publish_state")).toInt(), accepted ? 0 : 3);
    // The message names the sum already paid, so the publisher knows which total the edit has to
    // keep.
    if (!accepted)
        QVERIFY(reply.value(QStringLiteral("Message")).toString().contains(QStringLiteral("59.97")));
}

void tst_SandboxBountyPublish::anOlderPayOrderPaysNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the task was edited") << "edit";
    QTest::newRow("the task was cancelled") << "cancel";
}

void tst_SandboxBountyPublish::anOlderPayOrderPaysNothing()
{
    QFETCH(QString, change);
    Fixture f;
    const QString id = storedTask(f, QStringLiteral("3"), QStringLiteral("19.99"));
    // An order for the original 59.97. The change that follows makes it out of date while it is
    // still unpaid.
    const QString older = payInfo(f, id, QStringLiteral("59.97")).value(QStringLiteral("Data")).toString();
    if (change == u"edit") {
        QJsonObject task = goodTask();
        task.insert(QStringLiteral("t_id"), id);
        // 5 shares at the unchanged 19.99 make 99.95, so the older order no longer matches the
        // task. The edit is allowed because nothing has been paid yet.
        task.insert(QStringLiteral("task_number"), QStringLiteral("5"));
        QCOMPARE(addTask(f, task).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    } else {
        QCOMPARE(cancel(f, id).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    }
    // The older order gets no pay fields and its notice pays nothing: the payment is kept to refund.
    const QJsonObject fields = publishCall(f, QStringLiteral("get_reward_task_pay_json"),
                                           { { QStringLiteral("pay_id"), older }, { QStringLiteral("payment_id"), 7 } }).reply();
    // Refusing the pay fields stops new payments on the older order. The notice below covers a
    // payer who already had them.
    QVERIFY(fields.value(QStringLiteral("Code")).toString() != u"0000");
    Store &store = f.server.store();
    // The amount is right for the older order, so it is refused for being out of date and not for
    // a wrong sum as in paidOnceToTheFen.
    QCOMPARE(Handlers::markPayOrderPaid(store, older, 5997, 7, QStringLiteral("T1")).outcome, Handlers::PayMarking::LatePayment);
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE pay_orderid = ? AND refund = 1"), { older }).toLongLong(),
             qint64(1));
    const QVariantMap row = store.one(QStringLiteral("SELECT pay_status, escrow FROM reward_tasks WHERE id = ?"), { id.toLongLong() });
    // The late money must not reach the task: it stays unpaid with an empty escrow, whether it was
    // edited or cancelled.
    QCOMPARE(row.value(QStringLiteral("pay_status")).toInt(), 0);
    QCOMPARE(row.value(QStringLiteral("escrow")).toLongLong(), qint64(0));
    if (change == u"edit") {
        // A new order of the new total pays it.
        const QString newer = payInfo(f, id, QStringLiteral("99.95")).value(QStringLiteral("Data")).toString();
        // The new total needs an order of its own; returning the older number would tie 99.95 to
        // an order made for 59.97.
        QVERIFY(newer != older);
        QCOMPARE(Handlers::markPayOrderPaid(store, newer, 9995, 7, QStringLiteral("T2")).outcome, Handlers::PayMarking::Paid);
        QCOMPARE(store.value(QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = ?"), { id.toLongLong() }).toLongLong(),
                 qint64(9995));
    }
}

void tst_SandboxBountyPublish::payAmountSentAsANumber_data()
{
    QTest::addColumn<QString>("reward");
    QTest::addColumn<QByteArray>("amount"); // as the JSON text of the request
    // One share in each row, so the amount due is the reward itself. The same sum is given twice,
    // as text for the task and as a bare JSON number for the payment.
    QTest::newRow("0.70") << "0.70" << QByteArray("0.70");
    QTest::newRow("0.1") << "0.10" << QByteArray("0.1");
    QTest::newRow("19.9") << "19.90" << QByteArray("19.9");
}

void tst_SandboxBountyPublish::payAmountSentAsANumber()
{
    QFETCH(QString, reward);
    QFETCH(QByteArray, amount);
    Fixture f;
    const QString id = storedTask(f, QStringLiteral("1"), reward);
    // The number is parsed from JSON text, as it would arrive in a request. It is wrapped in an
    // array because a QJsonDocument holds an array or an object at its top level.
    const QJsonValue number = QJsonDocument::fromJson("[" + amount + "]").array().at(0);
    // Makes sure that a number is sent. A failed parse would give an undefined value, and the test
    // would then check something else.
    QVERIFY(number.isDouble());
    const QJsonObject reply = publishCall(f, QStringLiteral("add_reward_task_pay_info"),
                                          { { QStringLiteral("t_id"), id }, { QStringLiteral("amount"), number } }).reply();
    // Values such as 0.1 have no exact binary form, yet they must count as the exact sum in fen.
    // Comparing the message rather than the code shows the server's reason when this fails.
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
}

MALL_TEST_MAIN(tst_SandboxBountyPublish)
#include "tst_SandboxBountyPublish.moc"
