// Taking part in bounty tasks as the sandbox serves it: handing in proof and again after a
// rejection, the taker's own participation and records, and the takingPublisher's review that pays one
// share from the escrow into the taker's red packets, once.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

using namespace Sandbox;

namespace {

// Calls of the bounty service go to this service and method through takingCall, on which the
// submit, review and detail helpers build. Tests then read balances, states and row counts
// straight from the store, so a reply is checked against what was really kept. Opening a red
// packet belongs to another service, which is why passPaysOneShareOnce builds that one call by
// hand.
const QString takingService = QStringLiteral("RewardTaskService");
const QString takingMethod = QStringLiteral("CouponsMain");
// A task of takingPublisher 1002 that seller 1001 has not taken: 2.00 a share, three photos.
constexpr int takingOpenTask = 750001;
// This account, id 1002, is the default reviewer in takingReview, while the other helpers default
// to the taker, seller 1001.
const SeedAccount &takingPublisher = Seed::merchant;

// The account given in who both signs the call and fills seller_id, so the two can't disagree.
// Without it the call is made as the taker, and publisher actions must therefore name their
// account.
QJsonObject takingCall(Fixture &f, const QString &action, QJsonObject params, const SeedAccount &who = Seed::seller)
{
    params.insert(QStringLiteral("RewardTaskAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(takingService, takingMethod, params, who).reply();
}

// The buffer has to be open for writing before save(), and the format must be given because a
// buffer has no file name to take it from. The result is bare base64 with no prefix, and as base64
// is plain ASCII, fromLatin1 loses nothing.
QString takingEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

// A new QImage holds undefined pixels until it is filled. The format can be changed so that the
// same picture also serves as the refused PNG.
QString takingPhoto(const char *format = "JPG")
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return takingEncoded(image, format);
}

// The list is returned as JSON text because the imglist parameter is a string, not a nested array.
// Names run 0.png, 1.png and so on whatever the data is: the accepted submissions carry JPEG bytes
// under a .png name, and the PNG row is refused under the same name, so the name is not what
// decides.
QString takingImageList(const QStringList &pictures)
{
    QJsonArray list;
    for (int i = 0; i < pictures.size(); ++i)
        list.append(QJsonObject { { QStringLiteral("imgstr"), pictures.at(i) }, { QStringLiteral("imgname"), QStringLiteral("%1.png").arg(i) } });
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

// An empty detail starts a new participation, and an existing id hands in again for that one.
// Without pictures the text "[]" is sent, so imglist is present and valid JSON in both cases. The
// content is percent-encoded into ASCII before it goes into the parameters, and the tests expect
// it back decoded.
QJsonObject takingSubmit(Fixture &f, int task, const QString &detail, const QString &content, const QStringList &pictures = {},
                   const SeedAccount &who = Seed::seller)
{
    return takingCall(f, QStringLiteral("submit_task"),
                { { QStringLiteral("t_id"), task }, { QStringLiteral("detail_id"), detail }, { QStringLiteral("type"), 0 },
                  { QStringLiteral("imglist"), pictures.isEmpty() ? QStringLiteral("[]") : takingImageList(pictures) },
                  { QStringLiteral("content"), QString::fromLatin1(QUrl::toPercentEncoding(content)) } },
                who);
}

// The verdict is 3 for a pass and 4 for a rejection, which must come with a reason. Like the
// submitted text, the reason travels percent-encoded.
QJsonObject takingReview(Fixture &f, qint64 detail, int state, const QString &reason = QString(), const SeedAccount &who = takingPublisher)
{
    return takingCall(f, QStringLiteral("review_task"),
                { { QStringLiteral("d_id"), detail }, { QStringLiteral("state"), state },
                  { QStringLiteral("review_content"), QString::fromLatin1(QUrl::toPercentEncoding(reason)) } },
                who);
}

// The id is that of the participation, not of the task. By default the taker asks, and the reply
// then holds that participation with its history in review_list.
QJsonObject takingDetail(Fixture &f, qint64 id, const SeedAccount &who = Seed::seller)
{
    return takingCall(f, QStringLiteral("get_task_detail_Info"), { { QStringLiteral("detail_id"), id } }, who);
}

// Balances are compared in whole fen, so 2.00 is exactly 200 and no rounding of doubles comes in.
qint64 takingRedFen(Fixture &f, qint64 seller)
{
    return f.server.store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { seller }).toLongLong();
}

// Also in fen. The tests look at the difference between two readings, or at an unchanged value.
qint64 takingEscrowFen(Fixture &f, int task)
{
    return f.server.store().value(QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = ?"), { task }).toLongLong();
}

// A Beijing time text on the sandbox clock, `hours` from now.
QString takingBeijing(Fixture &f, double hours)
{
    // The hours are turned into seconds before the cast, so halves survive: -23.5 gives -84600
    // seconds. The text has no zone of its own, so the shift to UTC+8 must come before formatting
    // for it to match the stored Beijing times.
    return f.server.now().addSecs(qint64(hours * 3600)).toOffsetFromUtc(8 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A table name can't be bound to a placeholder, so it is put into the SQL text; callers pass fixed
// names only.
qint64 takingCount(Fixture &f, const QString &table)
{
    return f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

} // namespace

// Two sets of numbers meet in these tests. Reviews send verdict 3 or 4, while participations are
// stored as 2 waiting, 4 rejected or 5 done, so verdict 3 ends as state 5. Each test builds its
// own Fixture and changes the store or the clock only there.
class tst_SandboxBountyTaking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void submissionStartsAWaitingParticipation();
    void refusedSubmissionsStoreNothing_data();
    void refusedSubmissionsStoreNothing();
    void resubmitsOnlyOwnRejected();
    void detailIsTheCallersOwnOnly();
    void recordsByTabNewestFirstWithTimesLeft_data();
    void recordsByTabNewestFirstWithTimesLeft();
    void passPaysOneShareOnce();
    void resubmissionWithinItsLimits_data();
    void resubmissionWithinItsLimits();
    void noShareForThePublisher();
    void reviewRefusals_data();
    void reviewRefusals();
};


void tst_SandboxBountyTaking::submissionStartsAWaitingParticipation()
{
    Fixture f;
    // The text mixes Chinese, an ampersand and an emoji outside the basic plane, so a loss in
    // encoding or decoding would show in the comparison below. Two photos stay under the task's
    // limit of three.
    const QJsonObject reply = takingSubmit(f, takingOpenTask, QString(), QStringLiteral("已关注 & 截图 😀"), { takingPhoto(), takingPhoto() });
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // On success "Data" is the new participation's id as a number; on a refusal it is a text,
    // which toInteger() would turn into 0.
    const qint64 id = reply.value(QStringLiteral("Data")).toInteger();
    const QJsonObject data = takingDetail(f, id).value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("task_state")).toInt(), 2);
    QCOMPARE(data.value(QStringLiteral("submit_content")).toString(), QStringLiteral("已关注 & 截图 😀"));
    const QJsonArray history = data.value(QStringLiteral("review_list")).toArray();
    QCOMPARE(history.size(), 1);
    const QJsonArray images = history.first().toObject().value(QStringLiteral("img_str")).toArray();
    QCOMPARE(images.size(), 2);
    // The photo was sent as base64 but comes back as an address under the sandbox's own base URL,
    // so it was stored as an upload.
    QVERIFY(images.first().toObject().value(QStringLiteral("img_url")).toString().startsWith(f.server.baseUrl() + QStringLiteral("/uploads/")));
    // The top-level imgstr must repeat the pictures of the submission, here the only one in the
    // history.
    QCOMPARE(data.value(QStringLiteral("imgstr")).toArray(), images);
    // The task now shows the caller's participation under review.
    const QJsonObject task = takingCall(f, QStringLiteral("get_task_Info"), { { QStringLiteral("t_id"), QString::number(takingOpenTask) } })
                                 .value(QStringLiteral("Data")).toObject();
    QCOMPARE(task.value(QStringLiteral("task_state")).toInt(), 2);
    // The task reply links to the participation through d_id, so the id handed out at submission
    // must turn up here again.
    QCOMPARE(task.value(QStringLiteral("d_id")).toInteger(), id);
}

void tst_SandboxBountyTaking::refusedSubmissionsStoreNothing_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("detailId");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("pictures");
    // SQL run before the submission to bring the task or the settings into the refusing condition;
    // empty for rows that the seed data already covers. The detailId column is empty in all rows,
    // so these are all first submissions.
    QTest::addColumn<QString>("setup");
    QTest::newRow("empty text") << takingOpenTask << QString() << QString() << QStringList() << QString();
    // A readable picture, refused for its format alone. The plain "x" works in a QString column
    // because Qt Test turns a streamed C string into a QString.
    QTest::newRow("png photo") << takingOpenTask << QString() << "x" << QStringList { takingPhoto("PNG") } << QString();
    QTest::newRow("broken photo") << takingOpenTask << QString() << "x" << QStringList { QStringLiteral("not base64!") } << QString();
    // Four photos, one more than the task's three.
    QTest::newRow("too many photos") << takingOpenTask << QString() << "x" << QStringList { takingPhoto(), takingPhoto(), takingPhoto(), takingPhoto() } << QString();
    // Seller 1001 already has participation 750101 waiting on this task.
    QTest::newRow("single task held") << 750002 << QString() << "x" << QStringList() << QString();
    QTest::newRow("task ended") << takingOpenTask << QString() << "x" << QStringList()
                                << "UPDATE reward_tasks SET end_time = '2015-01-01 00:00:00' WHERE id = 750001";
    // With zero shares in total the task is full however many participations it has.
    QTest::newRow("task full") << takingOpenTask << QString() << "x" << QStringList()
                               << "UPDATE reward_tasks SET task_number = 0 WHERE id = 750001";
    QTest::newRow("repeat limit") << 750007 << QString() << "x" << QStringList() << QString(); // p_count 2, taken twice
    QTest::newRow("no such task") << 123 << QString() << "x" << QStringList() << QString();
    // The same photo is accepted elsewhere. Lowering the limit to 10 bytes makes it too large
    // without building a big picture.
    QTest::newRow("photo over the limit") << takingOpenTask << QString() << "x" << QStringList { takingPhoto() }
                                          << "INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES ('max_upload_bytes', '10')";
}

void tst_SandboxBountyTaking::refusedSubmissionsStoreNothing()
{
    QFETCH(int, task);
    QFETCH(QString, detailId);
    QFETCH(QString, content);
    QFETCH(QStringList, pictures);
    QFETCH(QString, setup);
    Fixture f;
    if (!setup.isEmpty())
        f.server.store().exec(setup);
    // Counted after the setup, so any difference later can only come from the submission itself.
    const qint64 joins = takingCount(f, QStringLiteral("reward_task_joins"));
    const qint64 reviews = takingCount(f, QStringLiteral("reward_task_reviews"));
    // Uploads are counted as well, since a refusal must not leave a photo behind that no
    // participation refers to.
    const qint64 uploads = takingCount(f, QStringLiteral("uploads"));
    const QJsonObject reply = takingSubmit(f, task, detailId, content, pictures);
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != QStringLiteral("0000"));
    // The reason travels in "Data" as text as well as in "Message".
    QVERIFY(!reply.value(QStringLiteral("Data")).toString().isEmpty());
    // Both fields must carry the same text. The check above has already ruled out that they match
    // by being empty.
    QCOMPARE(reply.value(QStringLiteral("Data")).toString(), reply.value(QStringLiteral("Message")).toString());
    QCOMPARE(takingCount(f, QStringLiteral("reward_task_joins")), joins);
    QCOMPARE(takingCount(f, QStringLiteral("reward_task_reviews")), reviews);
    QCOMPARE(takingCount(f, QStringLiteral("uploads")), uploads);
}

void tst_SandboxBountyTaking::resubmitsOnlyOwnRejected()
{
    Fixture f;
    // 750102 was rejected an hour ago: its 24 hours to hand in again run.
    f.server.store().exec(QStringLiteral("UPDATE reward_task_reviews SET review_date = ? WHERE id = 750302"), { takingBeijing(f, -1) });
    // 750101 waits for review, 750102 was rejected (both seller 1001's), 750110 is seller 1003's.
    QCOMPARE(takingSubmit(f, 750002, QStringLiteral("750101"), QStringLiteral("again")).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    // The participation exists but belongs to another seller.
    QCOMPARE(takingSubmit(f, 750006, QStringLiteral("750110"), QStringLiteral("again")).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    // This one is the caller's own and rejected, but it belongs to task 750003, so the task and
    // the participation must fit together. The refusals have to come before the successful call:
    // once 750102 is waiting again, it would be refused for its state instead.
    QCOMPARE(takingSubmit(f, 750002, QStringLiteral("750102"), QStringLiteral("again")).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    const QJsonObject reply = takingSubmit(f, 750003, QStringLiteral("750102"), QStringLiteral("重新上传"), { takingPhoto() });
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonObject data = takingDetail(f, 750102).value(QStringLiteral("Data")).toObject();
    // Handing in again moves the participation from 4 back to 2, ready for another review.
    QCOMPARE(data.value(QStringLiteral("task_state")).toInt(), 2);
    const QJsonArray history = data.value(QStringLiteral("review_list")).toArray();
    // The earlier submission is kept with its reason and the new one goes in front with no verdict
    // yet, so the history grows from one entry to two.
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.at(0).toObject().value(QStringLiteral("submit_content")).toString(), QStringLiteral("重新上传"));
    QCOMPARE(history.at(0).toObject().value(QStringLiteral("review_content")).toString(), QString());
    QCOMPARE(history.at(1).toObject().value(QStringLiteral("review_content")).toString(), QStringLiteral("截图不清晰，请重新上传"));
    // No second participation was made.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = 750003 AND seller_id = 1001")).toInt(), 1);
}

void tst_SandboxBountyTaking::detailIsTheCallersOwnOnly()
{
    Fixture f;
    const QJsonObject reply = takingDetail(f, 750110); // seller 1003's
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    // Another seller's record is answered with the same words as one that doesn't exist.
    QCOMPARE(reply.value(QStringLiteral("Data")).toString(), QStringLiteral("任务记录不存在"));
    // The same call for an own participation succeeds, which shows that the refusal above came
    // from the ownership.
    const QJsonObject own = takingDetail(f, 750103).value(QStringLiteral("Data")).toObject();
    QCOMPARE(own.value(QStringLiteral("state")).toInt(), 5);
    // Dates go out in the "/Date(" text form, unlike the plain date and time texts in the store.
    QVERIFY(own.value(QStringLiteral("open_date")).toString().startsWith(QStringLiteral("/Date(")));
}

void tst_SandboxBountyTaking::recordsByTabNewestFirstWithTimesLeft_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("states");
    // The order matters as much as the content: this is the seeding order reversed, newest first.
    QTest::newRow("0 all") << 0 << QList<int> { 2, 4, 5, 7, 6, 0 };
    QTest::newRow("2 waiting") << 2 << QList<int> { 2 };
    QTest::newRow("4 rejected") << 4 << QList<int> { 4 };
    // Tab 3 is not state 3 but gathers the closed states 7, 6 and 0. The four tabs after "all"
    // hold each seeded state once.
    QTest::newRow("3 closed") << 3 << QList<int> { 7, 6, 0 };
    QTest::newRow("5 done") << 5 << QList<int> { 5 };
}

void tst_SandboxBountyTaking::recordsByTabNewestFirstWithTimesLeft()
{
    QFETCH(int, state);
    QFETCH(QList<int>, states);
    Fixture f;
    Store &store = f.server.store();
    // The clock is fixed before the list is asked for, so the remaining times below can be
    // compared to the exact second.
    f.server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc())); // noon in Beijing
    // The seller's seeded participations go first, so that the lists hold nothing but the six rows
    // made here.
    store.exec(QStringLiteral("DELETE FROM reward_task_joins WHERE seller_id = 1001"));
    const QList<int> seeded { 0, 6, 7, 5, 4, 2 }; // oldest first
    // The index becomes the hour of join_date, from 00:00 for state 0 to 05:00 for state 2, which
    // sets the expected order. The pattern supplies the leading zero, so it works for at most ten
    // entries. Writing to the table directly allows several participations in states that a
    // submission alone could not reach.
    for (int i = 0; i < seeded.size(); ++i) {
        const qint64 id = store.insert(QStringLiteral("INSERT INTO reward_task_joins (task_id, seller_id, state, join_date) VALUES (750001, 1001, ?, ?)"),
                                       { seeded.at(i), QStringLiteral("2026-12-17 0%1:00:00").arg(i) });
        // All six are handed in at 11:00. Only the rejected one gets a review time and a reason,
        // since its time to hand in again counts from the review.
        store.exec(QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                                  "VALUES (?, '2026-12-17 11:00:00', 't', '[]', ?, ?)"),
                   { id, seeded.at(i) == 4 ? QStringLiteral("2026-12-17 11:30:00") : QString(), seeded.at(i) == 4 ? QStringLiteral("no") : QString() });
    }
    const QJsonArray rows = takingCall(f, QStringLiteral("get_reward_task_join_list"),
                                 { { QStringLiteral("state"), state }, { QStringLiteral("curPage"), 1 }, { QStringLiteral("pageSize"), 10 } })
                                .value(QStringLiteral("Data")).toArray();
    QList<int> got;
    for (const QJsonValue &row : rows) {
        const QJsonObject o = row.toObject();
        got << o.value(QStringLiteral("state")).toInt();
        QVERIFY(o.value(QStringLiteral("open_date")).toString().startsWith(QStringLiteral("/Date(")));
        // Review: 48 h from 11:00, an hour ago; resubmission: 24 h from 11:30.
        QCOMPARE(o.value(QStringLiteral("last_review_time")).toInteger(), o.value(QStringLiteral("state")).toInt() == 2 ? 47 * 3600 : 0);
        // From 11:30 to noon half an hour has gone, which leaves 23.5 hours or 84600 seconds. Only
        // the rejected state has this time.
        QCOMPARE(o.value(QStringLiteral("last_submit_time")).toInteger(), o.value(QStringLiteral("state")).toInt() == 4 ? 23 * 3600 + 1800 : 0);
        QCOMPARE(o.value(QStringLiteral("amount")).toDouble(), 2.0);
    }
    // Comparing the lists as a whole checks the filter, the order and the number of rows at once.
    QCOMPARE(got, states);
    // Pages of two.
    const QJsonArray second = takingCall(f, QStringLiteral("get_reward_task_join_list"),
                                   { { QStringLiteral("state"), state }, { QStringLiteral("curPage"), 2 }, { QStringLiteral("pageSize"), 2 } })
                                  .value(QStringLiteral("Data")).toArray();
    // Six rows leave 4, capped at a page of 2; the three closed ones leave 1; a tab with one row
    // gives -1, raised to 0.
    QCOMPARE(second.size(), int(std::clamp<qsizetype>(states.size() - 2, 0, 2)));
}

void tst_SandboxBountyTaking::passPaysOneShareOnce()
{
    Fixture f;
    // Both readings are taken before anything happens and later checks use differences, so the
    // seeded amounts may change freely.
    const qint64 redBefore = takingRedFen(f, 1001);
    const qint64 escrowBefore = takingEscrowFen(f, takingOpenTask);
    const qint64 id = takingSubmit(f, takingOpenTask, QString(), QStringLiteral("done")).value(QStringLiteral("Data")).toInteger();
    // A rejection comes first, so the payment is checked on a participation that has been through
    // the whole round. The ampersand in the reason checks its encoding too.
    QCOMPARE(takingReview(f, id, 4, QStringLiteral("图片 & 文字不符")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(takingDetail(f, id).value(QStringLiteral("Data")).toObject().value(QStringLiteral("review_list")).toArray().first().toObject()
                 .value(QStringLiteral("review_content")).toString(),
             QStringLiteral("图片 & 文字不符"));
    // The same id is sent back, so the participation is reused. Without this step it would not be
    // waiting, and the pass below would be refused.
    QCOMPARE(takingSubmit(f, takingOpenTask, QString::number(id), QStringLiteral("again")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(takingReview(f, id, 3).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // The share comes as a red packet to collect under Mine, Red packets: its money counts once opened.
    QCOMPARE(takingRedFen(f, 1001) - redBefore, 0);
    // The escrow gives up the 200 fen at the pass, not when the packet is opened.
    QCOMPARE(escrowBefore - takingEscrowFen(f, takingOpenTask), 200);
    // The query asks for unopened bounty packets only, and exactly one is expected, so the seed
    // data must hold none of that name for seller 1001.
    const auto packets = f.server.store().all(QStringLiteral("SELECT id, fen, name FROM red_packets WHERE seller_id = 1001 AND opened_at IS NULL"
                                                             " AND name = '悬赏红包'"));
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().value(QStringLiteral("fen")).toLongLong(), qint64(200));
    // The packet's id comes from the row just read. Opening is done by the taker and goes to the
    // activity service.
    const QJsonObject opened = f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                          { { QStringLiteral("ActivityAction"), QStringLiteral("open_red") },
                                            { QStringLiteral("seller_id"), 1001 },
                                            { QStringLiteral("rid"), packets.first().value(QStringLiteral("id")).toLongLong() } })
                                   .reply();
    QCOMPARE(opened.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Only now does the wallet rise, by the same 200 fen that left the escrow.
    QCOMPARE(takingRedFen(f, 1001) - redBefore, 200);
    // A second pass moves nothing.
    QCOMPARE(takingReview(f, id, 3).value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    QCOMPARE(takingRedFen(f, 1001) - redBefore, 200);
    // Opened packets are counted here as well: the only packet has been opened by now, so the
    // earlier query would no longer see it.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM red_packets WHERE seller_id = 1001 AND name = '悬赏红包'")).toInt(), 1);
    QCOMPARE(escrowBefore - takingEscrowFen(f, takingOpenTask), 200);
    // The verdict sent was 3, and the finished participation reads 5.
    QCOMPARE(takingDetail(f, id).value(QStringLiteral("Data")).toObject().value(QStringLiteral("state")).toInt(), 5);
}

void tst_SandboxBountyTaking::reviewRefusals_data()
{
    QTest::addColumn<qint64>("detailId");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("reason");
    // The test turns this id into an account: 1002 is the merchant, and any other value is sent as
    // the promoter, 1003. A row for a third publisher needs a change there too.
    QTest::addColumn<int>("publisherId");
    QTest::addColumn<QString>("setup");
    // 750101: seller 1001's proof on takingPublisher 1003's task 750002, waiting.
    QTest::newRow("not the takingPublisher") << qint64(750101) << 3 << QString() << 1002 << QString();
    // Participation 750102 has already been rejected, so it must be handed in again before it can
    // be reviewed.
    QTest::newRow("not waiting") << qint64(750102) << 3 << QString() << 1002 << QString();
    // Verdict 4 itself is valid and the caller is the right publisher, so the blank reason is the
    // only cause.
    QTest::newRow("reject without reason") << qint64(750101) << 4 << QString() << 1003 << QString();
    // The number 5 is the stored state of a finished participation but not a verdict that a
    // reviewer may send.
    QTest::newRow("unknown verdict") << qint64(750101) << 5 << QString() << 1003 << QString();
    // The escrow is set to 549 fen, less than one share of this task, so a pass could not be paid
    // in full and must not pay a part either.
    QTest::newRow("escrow below a share") << qint64(750101) << 3 << QString() << 1003
                                          << "UPDATE reward_tasks SET escrow = 549 WHERE id = 750002";
}

void tst_SandboxBountyTaking::reviewRefusals()
{
    QFETCH(qint64, detailId);
    QFETCH(int, state);
    QFETCH(QString, reason);
    QFETCH(int, publisherId);
    QFETCH(QString, setup);
    Fixture f;
    if (!setup.isEmpty())
        f.server.store().exec(setup);
    // The readings come after the setup, so the lowered escrow of the last row is itself the value
    // that must stay.
    const qint64 red = takingRedFen(f, 1001);
    const qint64 escrow = takingEscrowFen(f, 750002);
    const qint64 flows = takingCount(f, QStringLiteral("money_flows"));
    // The state is read as a row from the store rather than through the service, so it doesn't
    // depend on which account may see the participation.
    const QVariantMap before = f.server.store().one(QStringLiteral("SELECT state FROM reward_task_joins WHERE id = ?"), { detailId });
    const QJsonObject reply = takingReview(f, detailId, state, reason, publisherId == 1002 ? Seed::merchant : Seed::promoter);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("5001"));
    QCOMPARE(takingRedFen(f, 1001), red);
    QCOMPARE(takingEscrowFen(f, 750002), escrow);
    // A refused review must leave no entry in money_flows, even where the balances themselves
    // would still agree.
    QCOMPARE(takingCount(f, QStringLiteral("money_flows")), flows);
    QCOMPARE(f.server.store().one(QStringLiteral("SELECT state FROM reward_task_joins WHERE id = ?"), { detailId }), before);
}

void tst_SandboxBountyTaking::resubmissionWithinItsLimits_data()
{
    QTest::addColumn<double>("rejectedHoursAgo");
    QTest::addColumn<QString>("setup"); // on the task 750001 after the rejection
    QTest::addColumn<QString>("message"); // empty: accepted
    // This row and the next lie half an hour on each side of the 24-hour limit, so small delays in
    // the test can't tip them over.
    QTest::newRow("within its 24 hours") << 23.5 << QString() << QString();
    QTest::newRow("after its 24 hours") << 24.5 << QString() << "重新提交时间已过";
    // Rejected only an hour ago, so the 24 hours still run and the end of the task must be what
    // refuses it.
    QTest::newRow("after the end time") << 1.0 << "UPDATE reward_tasks SET end_time = '2000-01-01 00:00:00' WHERE id = 750001"
                                       << "任务已结束";
    // The total is set to the number of shares held by waiting and finished participations, which
    // leaves none. The rejected one has state 4 and is not counted: it gave its share back and has
    // to find a free one again. With 3 such holders, task_number becomes 3.
    QTest::newRow("no share left") << 1.0
                                   << "UPDATE reward_tasks SET task_number = (SELECT COUNT(*) FROM reward_task_joins"
                                      " WHERE task_id = 750001 AND state IN (2, 5)) WHERE id = 750001"
                                   << "任务份数已领完";
}

void tst_SandboxBountyTaking::resubmissionWithinItsLimits()
{
    QFETCH(double, rejectedHoursAgo);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    Fixture f;
    // The participation is made and rejected through the service itself, so the rows have the form
    // that a resubmission really meets.
    const qint64 id = takingSubmit(f, takingOpenTask, QString(), QStringLiteral("done")).value(QStringLiteral("Data")).toInteger();
    QCOMPARE(takingReview(f, id, 4, QStringLiteral("不清晰")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    Sandbox::Store &store = f.server.store();
    // The review is moved into the past instead of moving the clock. The participation has only
    // one submission at this point, so matching by join_id touches that one row.
    store.exec(QStringLiteral("UPDATE reward_task_reviews SET review_date = ? WHERE join_id = ?"), { takingBeijing(f, -rejectedHoursAgo), id });
    // The setup must wait until here: an ended or full task would already have refused the first
    // submission.
    if (!setup.isEmpty())
        store.exec(setup);
    const qint64 reviews = takingCount(f, QStringLiteral("reward_task_reviews"));
    const QJsonObject reply = takingSubmit(f, takingOpenTask, QString::number(id), QStringLiteral("again"));
    if (message.isEmpty()) {
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        // An accepted resubmission adds one row to the history and leaves the rejected one in
        // place.
        QCOMPARE(takingCount(f, QStringLiteral("reward_task_reviews")), reviews + 1);
        return;
    }
    // The message is compared, not just the code, because three different limits can refuse and
    // each row must meet its own.
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), message);
    QCOMPARE(takingCount(f, QStringLiteral("reward_task_reviews")), reviews);
    // After a refusal the participation stays rejected and is not left half moved to waiting.
    QCOMPARE(store.value(QStringLiteral("SELECT state FROM reward_task_joins WHERE id = ?"), { id }).toInt(), 4);
}

void tst_SandboxBountyTaking::noShareForThePublisher()
{
    // The publisher takes an own task: refused, nothing stored.
    Fixture f;
    const qint64 joins = takingCount(f, QStringLiteral("reward_task_joins"));
    // The empty picture list is there only to reach the account parameter behind it.
    const QJsonObject own = takingSubmit(f, takingOpenTask, QString(), QStringLiteral("mine"), {}, takingPublisher);
    QCOMPARE(own.value(QStringLiteral("Message")).toString(), QStringLiteral("不能参与自己发布的任务"));
    QCOMPARE(takingCount(f, QStringLiteral("reward_task_joins")), joins);
    // A participation of the publisher's that reached review anyway never passes: the escrow stays.
    Sandbox::Store &store = f.server.store();
    // The service refuses such a participation, so it is written straight into the table. State 2
    // makes it wait for review, so the refusal below can't come from its state, and the fixed id
    // lets the review name it.
    store.exec(QStringLiteral("INSERT INTO reward_task_joins (id, task_id, seller_id, state, join_date) VALUES (759999, ?, ?, 2, ?)"),
               { takingOpenTask, takingPublisher.sellerId, takingBeijing(f, -1) });
    const qint64 escrow = takingEscrowFen(f, takingOpenTask);
    // The review comes from the task's rightful publisher with a valid verdict; what is wrong is
    // that taker and publisher are the same account.
    const QJsonObject passed = takingReview(f, 759999, 3);
    QVERIFY(passed.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(takingEscrowFen(f, takingOpenTask), escrow);
    // This counts red packets of any name, so it also relies on the seed data giving the publisher
    // none.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM red_packets WHERE seller_id = ?"), { takingPublisher.sellerId }).toInt(), 0);
}

// As the class is defined in this .cpp, the moc output must be included after it.
MALL_TEST_MAIN(tst_SandboxBountyTaking)
#include "tst_SandboxBountyTaking.moc"
