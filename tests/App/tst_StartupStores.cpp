/*
 * Tests the local message, chat and cart tables directly, without starting the client, and then
 * the chat glue on top of a fake chat client. The tables are reached through static methods that
 * share one store, so init() gives a fresh one before a test or data row. A table has to be
 * created before anything is saved to it. The chat tests install their fake as the shared IMClient
 * before they touch the glue, and take it away at the end.
 */
#include "Cart/ShoppingCartInfo.h"
#include "TestMain.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/ReceiveMessage.h"
#include "Platform/IMClient.h"
#include "Platform/TestIMClient.h"
#include "TestSupport.h"

#include <QtTest>

// The local tables start-up creates and the counts the red dot reads; the chat glue's login and
// its count of new chat messages.
class tst_StartupStores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tablesAreMadeOnceAndKeepTheirRows();
    void unreadMessageRecords_data();
    void unreadMessageRecords();
    void unreadChatRecords();
    void chatLoginAndNewMessages();
    void chatLoginWithAWrongPassword();
};

// Qt Test calls init() before each test function and again before each data row, so no row sees
// records saved by another.
void tst_StartupStores::init()
{
    TestSupport::freshStores();
}

void tst_StartupStores::tablesAreMadeOnceAndKeepTheirRows()
{
    QVERIFY(MessageBaseInfo::createDataTable());
    QVERIFY(ReceiveMessage::createDataTable());
    QVERIFY(ShoppingCartInfo::createTable());
    MessageBaseInfo record;
    record.messgeID = "m1";
    record.account = "1001";
    // A kind that counts: with the default 0 the record would be stored but left out of the unread
    // count.
    record.type = 1;
    QVERIFY(MessageBaseInfo::saveMessage(record));
    ShoppingCartInfo line;
    line.gouWuCheId = "c1";
    line.number = "2";
    QVERIFY(ShoppingCartInfo::saveData(line));
    // A second start finds the tables and keeps what they hold.
    QVERIFY(MessageBaseInfo::createDataTable());
    QVERIFY(ShoppingCartInfo::createTable());
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);
    QCOMPARE(ShoppingCartInfo::getAll().size(), 1);
    QVERIFY(ShoppingCartInfo::deleteBYID("c1"));
    QVERIFY(ShoppingCartInfo::getAll().isEmpty());
}

// A record counts when it is unread, belongs to the seller asked for and has a counted kind. Kinds
// 1 and 5 count; 0 and 111 do not.
void tst_StartupStores::unreadMessageRecords_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("isread");
    QTest::addColumn<int>("counted");
    QTest::newRow("unread kind 1") << "1001" << 1 << 0 << 1;
    QTest::newRow("unread kind 5") << "1001" << 5 << 0 << 1;
    QTest::newRow("read") << "1001" << 3 << 1 << 0;
    QTest::newRow("kind 111") << "1001" << 111 << 0 << 0;
    QTest::newRow("kind 0") << "1001" << 0 << 0 << 0;
    QTest::newRow("another seller") << "1002" << 2 << 0 << 0;
    // The quotes are part of the account's text. The record must not count for 1001, and clearing
    // by the same text must still work.
    QTest::newRow("quote in the account") << "1001' OR '1'='1" << 2 << 0 << 0;
}

void tst_StartupStores::unreadMessageRecords()
{
    QFETCH(QString, account);
    QFETCH(int, type);
    QFETCH(int, isread);
    QFETCH(int, counted);
    QVERIFY(MessageBaseInfo::createDataTable());
    MessageBaseInfo record;
    record.messgeID = "m";
    record.account = account;
    record.type = type;
    record.isread = isread;
    QVERIFY(MessageBaseInfo::saveMessage(record));
    // The count is asked for 1001 whatever account the record has, which is why the rows with
    // other accounts expect 0.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), counted);
    QVERIFY(MessageBaseInfo::clearMessage(account));
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(account), 0);
}

void tst_StartupStores::unreadChatRecords()
{
    QVERIFY(ReceiveMessage::createDataTable());
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 0);
    // Only the first row counts for 1001: the second is read, the third was sent by 1001 rather
    // than to it, and the fourth went to another seller.
    const QList<std::tuple<QString, QString, int>> rows{
            {"kf", "1001", 0}, {"kf", "1001", 1}, {"1001", "kf", 0}, {"kf", "1002", 0}};
    int n = 0;
    for (const auto &[sender, receiver, read] : rows) {
        ReceiveMessage r;
        // Gives the records the ids "1" to "4", so that none is taken for a repeat of another.
        r.messageId = QString::number(++n);
        r.sender = sender;
        r.receiver = receiver;
        r.isread = read;
        QVERIFY(ReceiveMessage::save(r));
    }
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 1);
    QVERIFY(ReceiveMessage::clearMessage("1001"));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 0);
    // Clearing 1001 must leave the other seller's unread message alone.
    QCOMPARE(ReceiveMessage::getUnreadMessage("1002"), 1);
}

void tst_StartupStores::chatLoginAndNewMessages()
{
    Platform::IMClient::setSharedInstance(std::make_unique<Platform::TestIMClient>());
    BaiChuanKeFu &glue = BaiChuanKeFu::sharedInstance();
    // A count left from earlier, so that the 0 below shows exampleInit() resetting it.
    Kit::UserDefaults::standardUserDefaults().setObject(4, "LiXianCount");
    QVERIFY(glue.exampleInit());
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().integerForKey("LiXianCount"), 0);
    QVERIFY(glue.exampleInit()); // already started counts as started

    bool loggedIn = false;
    QString failure;
    QObject context;
    // The callbacks write to locals by reference. These are declared before context, so they
    // outlive it when the test leaves early.
    glue.exampleLoginWithUserID("1001", Kit::Settings::instance().text("imPassword"), &context,
                                [&] { loggedIn = true; }, [&](const QString &d) { failure = d; });
    QVERIFY(!loggedIn); // never from inside the call
    // Waits for either outcome, so a refused login fails at the next check instead of running into
    // the timeout.
    QVERIFY(TestSupport::waitFor([&] { return loggedIn || !failure.isEmpty(); }));
    QVERIFY(loggedIn);
    QCOMPARE(glue.ywIMKit()->loginDisplayName(), QStringLiteral("NM-1001"));

    int posted = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(
            &context, "forshowPushNotice", [&](const Kit::Notification &) { ++posted; });
    // Listening starts before the messages come in, as the posted notices and the stored count
    // depend on it.
    glue.exampleListenNewMessage();
    const QString conversation = glue.ywIMKit()->conversationIdWithPerson({"kf", ""});
    glue.ywIMKit()->receiveMessage(conversation, "您好");
    glue.ywIMKit()->receiveMessage(conversation, "在吗");
    QVERIFY(TestSupport::waitFor([&] { return posted == 2; }));
    // Two messages raise the count from 0 to 2, one for each.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().integerForKey("LiXianCount"), 2);
    glue.exampleLogout();
    Platform::IMClient::setSharedInstance(nullptr);
}

void tst_StartupStores::chatLoginWithAWrongPassword()
{
    auto client = std::make_unique<Platform::TestIMClient>();
    // The error is set while the test still owns the client; the move below gives it away.
    client->setLoginError(Platform::IMError{Platform::IMClient::LoginRefused, "密码错误"});
    Platform::IMClient::setSharedInstance(std::move(client));
    BaiChuanKeFu &glue = BaiChuanKeFu::sharedInstance();
    QVERIFY(glue.exampleInit());
    QString failure;
    bool loggedIn = false;
    QObject context;
    // An empty reason becomes "?", because the wait below takes an empty string to mean that no
    // answer has come yet.
    glue.exampleLoginWithUserID("1001", "wrong", &context, [&] { loggedIn = true; },
                                [&](const QString &d) { failure = d.isEmpty() ? "?" : d; });
    QVERIFY(TestSupport::waitFor([&] { return loggedIn || !failure.isEmpty(); }));
    QVERIFY(!loggedIn);
    QCOMPARE(failure, QStringLiteral("密码错误"));
    Platform::IMClient::setSharedInstance(nullptr);
}

MALL_TEST_MAIN(tst_StartupStores)
#include "tst_StartupStores.moc"
