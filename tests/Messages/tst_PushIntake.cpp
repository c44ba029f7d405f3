/*
 * Runs MessageLinkFromPush against the sandbox server, from a single push payload and as a batch,
 * and reads the outcome back through MessageBaseInfo. Two helpers carry most tests: one starts an
 * intake and waits for its finished signal, the other lists the ids the message table then holds
 * for a seller. MessagesFixture supplies the sandbox, the pushes and the badge counter, while the
 * batch item test works without it and hands single items to storeItem. The expected ids and
 * counts are exact, so each test needs an empty message table to begin with.
 */
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "Messages/MessageLinkFromPush.h"
#include "sandbox/Store.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

// Pushes that become stored messages: one message by the push's id, the seller's newest in one
// batch, each item for its own receiver, nothing stored twice and nothing from a failed reply.
class tst_PushIntake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPushedMessageIsStoredUnderItsId();
    void payloads_data();
    void payloads();
    void newestMessagesOnceEach();
    void batchItems_data();
    void batchItems();
    void reportingAnIdStoresNothing();
    void intakeThroughFaults_data();
    void intakeThroughFaults();
};

namespace {

// Runs one intake to its end; how many records it stored.
int run(MessageLinkFromPush &intake, bool batch)
{
    // The spy is attached before the intake starts, so a finished signal sent during the call
    // itself is caught too.
    QSignalSpy finished(&intake, &MessageLinkFromPush::finished);
    if (batch)
        intake.getMessages(true);
    else
        intake.getDataFromSever();
    // On a timeout the result is -1. No test expects that, so an intake that never finishes can't
    // pass for one that stored nothing and returned 0.
    if (!TestSupport::waitFor([&] { return finished.count() > 0; }))
        return -1;
    return finished.first().first().toInt();
}

// Asks for one type after another, as getMessages takes a single type. Type 111 is on the list so
// that a record wrongly stored under it would show up in the result.
QStringList storedIds(const QString &seller)
{
    QStringList out;
    for (int type : { 1, 2, 3, 4, 5, 111 })
        for (const MessageBaseInfo &m : MessageBaseInfo::getMessages(seller, type, 1, 100))
            out << m.messgeID;
    // Sorted as text, so the result doesn't depend on the order of the types. Lists compared with
    // it must be in text order as well.
    out.sort();
    return out;
}

} // namespace

void tst_PushIntake::aPushedMessageIsStoredUnderItsId()
{
    MessagesFixture f;
    const QVariantMap payload = MessagesFixture::payloadOf(f.push(1001, 4, QStringLiteral("订单已发货")));
    // The id is read from the payload, because the push call gives it out and the test can't know
    // it beforehand.
    const QString id = MessagesFixture::msgIdOf(payload);
    QVERIFY(!id.isEmpty());
    MessageLinkFromPush intake(payload);
    QCOMPARE(intake.msgId(), id);
    QCOMPARE(intake.title(), QStringLiteral("订单已发货"));
    QCOMPARE(run(intake, false), 1);
    const auto stored = MessageBaseInfo::getMessageByID(id);
    QVERIFY(stored);
    QCOMPARE(stored->account, QStringLiteral("1001"));
    QCOMPARE(stored->type, 4);
    QCOMPARE(stored->title, QStringLiteral("订单已发货"));
    QCOMPARE(stored->isread, 0);
    QCOMPARE(f.badges, 1);
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);

    // The same push again (or the batch that carries it) keeps the row and its read flag.
    QVERIFY(stored->setMessageRead());
    // The row was marked read just before this second intake. A store that overwrote it would
    // bring isread back to the 0 seen above, and one that added a row would return 1 instead of 0.
    MessageLinkFromPush again(payload);
    QCOMPARE(run(again, false), 0);
    QCOMPARE(MessageBaseInfo::getMessageByID(id)->isread, 1);
    QCOMPARE(f.badges, 1);
}

void tst_PushIntake::payloads_data()
{
    QTest::addColumn<QVariantMap>("payload");
    // The id expected in the store, or an empty text when the payload must leave nothing behind.
    QTest::addColumn<QString>("stored");
    QTest::newRow("no extras") << QVariantMap { { "title", "t" } } << QString();
    QTest::newRow("extras without Msg_id") << QVariantMap { { "extras", QVariantMap { { "Typeid", 4 } } } } << QString();
    QTest::newRow("Msg_id null") << QVariantMap { { "extras", QVariantMap { { "Msg_id", QVariant::fromValue(nullptr) } } } } << QString();
    // The id may come as a number or as a text. Both forms end as text in the store, here "5002".
    QTest::newRow("Msg_id a number") << QVariantMap { { "extras", QVariantMap { { "Msg_id", 5002 } } } } << "5002";
    QTest::newRow("Msg_id a text") << QVariantMap { { "extras", QVariantMap { { "Msg_id", "5003" } } } } << "5003";
    QTest::newRow("another seller's message") << QVariantMap { { "extras", QVariantMap { { "Msg_id", "5004" } } } } << QString();
    QTest::newRow("unknown id") << QVariantMap { { "extras", QVariantMap { { "Msg_id", "99999" } } } } << QString();
    // Here extras is present but is a list, which has no Msg_id to look up. It has to end like a
    // payload without extras.
    QTest::newRow("extras a list") << QVariantMap { { "extras", QVariantList { 1, 2 } } } << QString();
}

void tst_PushIntake::payloads()
{
    QFETCH(QVariantMap, payload);
    QFETCH(QString, stored);
    MessagesFixture f;
    MessageLinkFromPush intake(payload);
    // One column settles all three checks: an id means one record, that id in the list and one
    // badge, an empty text means none of them. Even a payload without an id must send finished, or
    // run would give -1 and not 0.
    QCOMPARE(run(intake, false), stored.isEmpty() ? 0 : 1);
    QCOMPARE(storedIds("1001"), stored.isEmpty() ? QStringList() : QStringList { stored });
    QCOMPARE(f.badges, stored.isEmpty() ? 0 : 1);
}

void tst_PushIntake::newestMessagesOnceEach()
{
    MessagesFixture f;
    // A message of the seller's whose per-kind text is no JSON (the message itself is).
    f.sandbox.server().store().exec(
        QStringLiteral("INSERT INTO messages (gid, receiver, type, title, \"desc\", timestamp, icon, message)"
                       " VALUES (5016, 1001, 2, '格式有误的消息', '正文不是 JSON', '2016-03-08 09:00:00', '',"
                       " '正文不是 JSON {')"));
    // An intake made without a payload, as the batch needs no id from a push.
    MessageLinkFromPush first;
    // Everyone's 5001 and the seller's own, without the other-device notice 5015.
    const QStringList expected { "5001", "5002", "5003", "5005", "5007", "5008", "5011", "5014", "5016" };
    // The whole list is new to the empty table, so the count is 9. The badge counter still ends at
    // 1, because it goes up once for the batch and not once for each record.
    QCOMPARE(run(first, true), expected.size());
    QCOMPARE(storedIds("1001"), expected);
    QCOMPARE(f.badges, 1);
    // Stored with the time the mall gave it (seeded a week before the mall's day).
    QCOMPARE(MessageBaseInfo::getMessageByID("5002")->timestamp,
             f.sandbox.server().store().value(QStringLiteral("SELECT timestamp FROM messages WHERE gid = 5002")).toString());
    // The comparison above would also hold for two empty texts, so the time of day is pinned here.
    // The date is left out because the seeds are placed relative to the mall's day.
    QVERIFY(MessageBaseInfo::getMessageByID("5002")->timestamp.endsWith(QStringLiteral(" 15:30:00")));
    QVERIFY(MessageBaseInfo::setMessageRead("1001", 4));

    // Type 4 was marked read just above. If this second batch wrote its records again, they would
    // come back unread and the last count would not be 0.
    MessageLinkFromPush second;
    QCOMPARE(run(second, true), 0);
    QCOMPARE(storedIds("1001"), expected);
    QCOMPARE(f.badges, 1); // nothing new, no badge
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1001", 4), 0);
}

void tst_PushIntake::batchItems_data()
{
    // The body is JSON carried as text inside the item, and its own message field is once more
    // JSON as text. Only the type varies: body.arg(2) gives "type":2.
    const QString body = QStringLiteral("{\"title\":\"t\",\"type\":%1,\"desc\":\"d\",\"timestamp\":\"2016-03-01 10:00:00\",\"icon\":\"\",\"message\":\"{}\"}");
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QString>("account"); // where it is stored; empty: skipped
    QTest::newRow("the seller's") << QVariantMap { { "gid", 1 }, { "receiver", 1001 }, { "message", body.arg(2) } } << "1001";
    // The item is kept, but under the account of its receiver, 1002, whoever is signed in.
    QTest::newRow("another receiver's") << QVariantMap { { "gid", 2 }, { "receiver", 1002 }, { "message", body.arg(2) } } << "1002";
    QTest::newRow("type 111") << QVariantMap { { "gid", 3 }, { "receiver", 1001 }, { "message", body.arg(111) } } << QString();
    QTest::newRow("body not JSON") << QVariantMap { { "gid", 4 }, { "receiver", 1001 }, { "message", "不是 JSON" } } << QString();
    QTest::newRow("body a list") << QVariantMap { { "gid", 5 }, { "receiver", 1001 }, { "message", "[1]" } } << QString();
    // This body is valid JSON and an object, yet it has no fields. Parsing alone is therefore not
    // enough for an item to be stored.
    QTest::newRow("empty body") << QVariantMap { { "gid", 6 }, { "receiver", 1001 }, { "message", "{}" } } << QString();
    QTest::newRow("no gid") << QVariantMap { { "receiver", 1001 }, { "message", body.arg(2) } } << QString();
    QTest::newRow("no receiver") << QVariantMap { { "gid", 7 }, { "message", body.arg(2) } } << QString();
}

void tst_PushIntake::batchItems()
{
    QFETCH(QVariantMap, item);
    QFETCH(QString, account);
    // There is no MessagesFixture in this test, so the stores are emptied and the message table
    // created by hand. The table has to come second, and both must precede storeItem.
    TestSupport::freshStores();
    QVERIFY(MessageBaseInfo::createDataTable());
    QCOMPARE(MessageLinkFromPush::storeItem(item), !account.isEmpty());
    const QString id = item.value("gid").toString();
    // Without a gid there is no id to look up. For that row the check that nothing was stored
    // rests on the false returned by storeItem.
    const auto stored = id.isEmpty() ? std::nullopt : MessageBaseInfo::getMessageByID(id);
    QCOMPARE(stored ? stored->account : QString(), account);
    // Another account's message stays out of the seller's counts.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), account == u"1001" ? 1 : 0);
}

void tst_PushIntake::reportingAnIdStoresNothing()
{
    MessagesFixture f;
    // Taken before the call, because the wait below looks for a rise above this number.
    const qint64 before = f.sandbox.server().requestCount();
    QObject owner;
    MessageLinkFromPush::updatePushDataStata(QStringLiteral("5002"), &owner);
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().requestCount() > before; }));
    // The request has only reached the server at this point. Its reply must be handled as well, or
    // the checks for an empty store and no badge would pass merely by being too early.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    // The log is searched so that some other request can't satisfy the wait. The space after the
    // action name keeps a longer action with the same beginning from matching.
    bool asked = false;
    for (const QString &line : f.sandbox.server().recentLog())
        asked = asked || line.contains(QStringLiteral("action=GetMessageInfo "));
    QVERIFY(asked);
    QVERIFY(storedIds("1001").isEmpty());
    QCOMPARE(f.badges, 0);
}

void tst_PushIntake::intakeThroughFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_PushIntake::intakeThroughFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MessagesFixture f;
    // The push is made before the fault step is run, so the message already exists on the server
    // and only fetching it is put through the fault.
    const QVariantMap payload = MessagesFixture::payloadOf(f.push(1001, 2, QStringLiteral("平台通知")));
    const QString id = MessagesFixture::msgIdOf(payload);
    QObject owner;
    TestSupport::FaultStep step;
    // Service, method and action together name the request under test.
    step.service = QStringLiteral("IcatMessage");
    step.method = QStringLiteral("IchatMain");
    step.action = QStringLiteral("GetMessageInfo");
    // The intake shows nothing of its own; only the client's "网络异常".
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Each call of act makes a new intake from the same payload. The lambdas hold references, so
    // payload, id and owner must outlive the run of the matrix.
    step.act = [&] { (new MessageLinkFromPush(payload, &owner))->getDataFromSever(); };
    // Success is read from the message table and not from the finished signal, which also comes
    // when nothing was stored.
    step.succeeded = [&] { return MessageBaseInfo::hasMessage(id); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // However many attempts the fault led to, the message must be there once: 0 would mean it was
    // lost, 2 that it was doubled.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);
}

MALL_TEST_MAIN(tst_PushIntake)
#include "tst_PushIntake.moc"
