/*
 * Takes the chat client through its whole life by way of the shared instance: start with a key,
 * login, conversations, messages in both directions and the conversation page. A test first calls
 * syncInit(), then logs in, and only then sends or receives, because the client refuses those
 * steps in another order. Login answers come later through the event loop or Kit::Clock, so the
 * tests wait for them or move the clock. The shared instance, the settings and the clock outlive a
 * test, which is why init() and cleanup() set them up and put them back. The last test puts a
 * TestIMClient in place of the default client to check what it records and refuses.
 */
#include "Platform/IMClient.h"
#include "TestMain.h"
#include "Platform/IMConversationView.h"
#include "Platform/TestIMClient.h"

#include "Kit/Clock.h"
#include "Kit/Settings.h"
#include "Kit/View.h"

#include "TestSupport.h"
#include "Waiting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Platform;

namespace {

// The login as the chat glue does it: a provider answering with the seller id, the chat
// password and "NM-" + the seller id.
void loginAs(IMClient &client, const QString &userId, const QString &password, QObject *context,
             std::function<void(const IMError &)> done)
{
    // The block captures copies, so it can still be called after loginAs() has returned. It
    // answers inside the call itself; any delay the tests see before the login is answered comes
    // from the client.
    client.setFetchLoginInfoBlock([userId, password](IMClient::LoginInfoCompletion completion) {
        completion(true, userId, password, QStringLiteral("NM-") + userId, {});
    });
    // The provider has to be set first, because asyncLogin() takes no user or password and gets
    // both from the block.
    client.asyncLogin(context, std::move(done));
}

} // namespace

class tst_IMClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init() and cleanup() around each test function, and around each row of a test
    // that has a _data slot.
    void init();
    void cleanup();

    void startOnceWithTheEditionKey_data();
    void startOnceWithTheEditionKey();
    void loginWithTheChatPassword_data();
    void loginWithTheChatPassword();
    void loginBeforeStartAndWithoutProviderAnswer();
    void twoLoginsInARowAreBothAnswered();
    void newMessagesReachTheOneHandler();
    void conversationWithServicePersonAndGroup();
    void conversationPageShowsAndSendsMessages();
    void greetingAsCustomMessage();
    void testBackendRecordsAndRefuses();

private:
    // Asked for anew at each use, because cleanup() drops the instance and a reference kept from
    // one test to the next would dangle.
    IMClient &client() { return IMClient::sharedInstance(); }
};

void tst_IMClient::init()
{
    // The default client checks logins against this setting, so rows with 662288 pass and the row
    // with 123456 is refused. The reply text is written here too, and
    // conversationPageShowsAndSendsMessages() sets its own over it.
    Kit::Settings::instance().setValue(QStringLiteral("imPassword"), QStringLiteral("662288"));
    Kit::Settings::instance().setValue(QStringLiteral("imSandboxReply"), QString());
}

void tst_IMClient::cleanup()
{
    // Without the drop, the client started by the first row of startOnceWithTheEditionKey() would
    // still be started in the next row, which expects isStarted() to be false. The clock goes back
    // to system time because some tests freeze it.
    IMClient::setSharedInstance(nullptr);
    Kit::Settings::instance().reset();
    Kit::Clock::useSystemClock();
}

void tst_IMClient::startOnceWithTheEditionKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::newRow("Tovima") << QStringLiteral("61807425") << 0;
    QTest::newRow("empty") << QString() << int(IMClient::InvalidAppKey);
    // Eight characters like the accepted key, so the letter is the only reason for the refusal.
    QTest::newRow("not digits") << QStringLiteral("6180742a") << int(IMClient::InvalidAppKey);
    // Seven digits where the accepted keys have eight, so here the length is the only reason.
    QTest::newRow("too short") << QStringLiteral("6180742") << int(IMClient::InvalidAppKey);
}

void tst_IMClient::startOnceWithTheEditionKey()
{
    QFETCH(QString, key);
    QFETCH(int, code);
    client().setEnvironment(1);
    QCOMPARE(client().syncInit(key).code, code);
    // A refused key must leave the client unstarted, so a wrong key is no half start.
    QCOMPARE(client().isStarted(), code == 0);
    if (code == 0) {
        // A second start is an error even with the same key, and the key of the first start stays
        // in place.
        QCOMPARE(client().syncInit(key).code, int(IMClient::AlreadyStarted));
        QCOMPARE(client().appKey(), key);
    }
}

void tst_IMClient::loginWithTheChatPassword_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("seller") << QStringLiteral("23") << QStringLiteral("662288") << 0;
    // Another user with the same password: the password is one setting for all users and does not
    // depend on the user id.
    QTest::newRow("guest") << QStringLiteral("10") << QStringLiteral("662288") << 0;
    QTest::newRow("wrong password") << QStringLiteral("23") << QStringLiteral("123456") << int(IMClient::LoginRefused);
    // The password is right here, so the refusal comes from the empty user id alone.
    QTest::newRow("no user") << QString() << QStringLiteral("662288") << int(IMClient::LoginRefused);
}

void tst_IMClient::loginWithTheChatPassword()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(int, code);
    QCOMPARE(client().syncInit(QStringLiteral("48075916")).code, 0);
    std::optional<IMError> result;
    loginAs(client(), userId, password, this, [&](const IMError &e) { result = e; });
    // The answer must not arrive inside asyncLogin(), even though the provider answered at once.
    // Callers can therefore finish their own setup before the completion runs.
    QVERIFY(!result);
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->code, code);
    QCOMPARE(client().isCurrentLogined(), code == 0);
    if (code == 0) {
        QCOMPARE(client().loginUserId(), userId);
        QCOMPARE(client().loginDisplayName(), QStringLiteral("NM-") + userId);
        client().asyncLogout();
        // Checked without waiting: the login state is gone as soon as asyncLogout() returns.
        QVERIFY(!client().isCurrentLogined());
    } else {
        QVERIFY(!result->description.isEmpty());
    }
}

void tst_IMClient::loginBeforeStartAndWithoutProviderAnswer()
{
    std::optional<IMError> result;
    // User and password are good, so the error can only come from the missing syncInit().
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &e) { result = e; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->code, int(IMClient::NotStarted));

    // A provider that never answers: the login ends with a time-out, not a wait for ever.
    Kit::Clock::setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));
    // The login that failed before the start does not get in the way of starting afterwards.
    QCOMPARE(client().syncInit(QStringLiteral("61807425")).code, 0);
    client().setFetchLoginInfoBlock([](IMClient::LoginInfoCompletion) { });
    // The NotStarted answer from above has to go, or the check below that nothing has been
    // answered yet would fail.
    result.reset();
    client().asyncLogin(this, [&](const IMError &e) { result = e; });
    // Runs the work already queued, so the login is really waiting for its provider when the clock
    // moves. With the clock frozen at 8:00, the time-out cannot fire early.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!result);
    Kit::Clock::advance(IMClient::loginTimeoutMs);
    // No waiting here: the time-out fires within advance(), once exactly loginTimeoutMs has
    // passed.
    QVERIFY(result);
    QCOMPARE(result->code, int(IMClient::LoginTimeout));
}

void tst_IMClient::twoLoginsInARowAreBothAnswered()
{
    client().syncInit(QStringLiteral("61807425"));
    int answers = 0;
    // Adds 1 for a success and 0 for an error. One success and one refusal would give 1, and the
    // wait for 2 would fail. The second login is asked for before the first has been answered, so
    // neither completion may replace the other.
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &e) { answers += !e.isError(); });
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &e) { answers += !e.isError(); });
    QVERIFY(TestSupport::waitFor([&] { return answers == 2; }));
}

void tst_IMClient::newMessagesReachTheOneHandler()
{
    client().syncInit(QStringLiteral("61807425"));
    bool in = false;
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &) { in = true; });
    QVERIFY(TestSupport::waitFor([&] { return in; }));
    const QString conversation = client().conversationIdWithPerson({ QStringLiteral("kefu01"), QStringLiteral("157") });
    int first = 0, second = 0;
    client().setOnNewMessage([&](const IMMessage &) { ++first; });
    client().receiveMessage(conversation, QStringLiteral("您好"));
    // Setting a handler replaces the one before. The first message was counted by the first
    // handler, this next one goes only to the second, so both counters end at 1.
    client().setOnNewMessage([&](const IMMessage &m) {
        ++second;
        QCOMPARE(m.text, QStringLiteral("在吗"));
        QVERIFY(!m.outgoing);
        QCOMPARE(m.senderId, QStringLiteral("kefu01"));
    });
    client().receiveMessage(conversation, QStringLiteral("在吗"));
    // Read straight after receiveMessage(), which calls the handler before it returns.
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
    // Own messages are no new messages.
    client().asyncSendText(conversation, QStringLiteral("我的问题"));
    QCOMPARE(second, 1);
    // Logged out, nothing is received.
    client().asyncLogout();
    client().receiveMessage(conversation, QStringLiteral("还在吗"));
    QCOMPARE(second, 1);
}

void tst_IMClient::conversationWithServicePersonAndGroup()
{
    QVERIFY(client().conversationIdWithPerson({ QStringLiteral("kefu01"), QStringLiteral("157") }).isEmpty()); // not started
    // Before the start the answer is a null page, not an empty one, so callers have to check the
    // pointer.
    QVERIFY(!client().makeConversationView(QStringLiteral("p2p:kefu01#157")));
    client().syncInit(QStringLiteral("61807425"));
    const QString id = client().conversationIdWithPerson({ QStringLiteral("kefu01"), QStringLiteral("157") });
    QVERIFY(!id.isEmpty());
    QCOMPARE(client().conversationIdWithPerson({ QStringLiteral("kefu01"), QStringLiteral("157") }), id); // fetched, not made again
    // The way back from id to person keeps the group.
    QCOMPARE(client().personOfConversation(id).groupId, QStringLiteral("157"));
    // The group is part of what identifies a conversation: the same account without group 157 gets
    // another id, and so a history of its own.
    QVERIFY(client().conversationIdWithPerson({ QStringLiteral("kefu01"), QString() }) != id);
    // No service person (an empty account in the seller summary): no conversation, no page.
    QVERIFY(client().conversationIdWithPerson({ QString(), QStringLiteral("157") }).isEmpty());
    QVERIFY(!client().makeConversationView(QString()));
    // The caller owns the new page. No parent takes it here, so the unique_ptr deletes it at the
    // end of the test, before cleanup() drops the client.
    std::unique_ptr<IMConversationView> view(client().makeConversationView(id));
    QVERIFY(view);
    QCOMPARE(view->conversationId(), id);
}

void tst_IMClient::conversationPageShowsAndSendsMessages()
{
    // With the clock frozen, the automatic answer cannot come before advance(1000), so the count
    // of 2 after sending is stable.
    Kit::Clock::setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));
    Kit::Settings::instance().setValue(QStringLiteral("imSandboxReply"), QStringLiteral("您好，客服已收到您的消息，稍后为您解答。"));
    TestSupport::RootWindow window;
    client().syncInit(QStringLiteral("61807425"));
    bool in = false;
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &) { in = true; });
    QVERIFY(TestSupport::waitFor([&] { return in; }));
    int newMessages = 0;
    // Set before the first message arrives, so that one is counted as well.
    client().setOnNewMessage([&](const IMMessage &) { ++newMessages; });
    const QString id = client().conversationIdWithPerson({ QStringLiteral("kefu01"), QStringLiteral("157") });
    client().receiveMessage(id, QStringLiteral("欢迎光临"));

    // Made after the first message on purpose: the page has to fill itself from the stored history
    // and not only from messages that arrive while it is open.
    IMConversationView *view = client().makeConversationView(id);
    view->setFrame(window.root()->bounds());
    // The page's own bar is replaced by the application's top view.
    auto *top = new Kit::View(QRectF(0, 0, 375, 64));
    top->setBackgroundColor(Qt::white);
    auto *title = new QLabel(QStringLiteral("客服"), top);
    // 94 + 187 + 94 = 375, so the label sits in the middle of the bar.
    title->setGeometry(94, 30, 187, 20);
    title->setAlignment(Qt::AlignCenter);
    view->setCustomTopView(top);
    window.root()->addSubview(view);
    QCOMPARE(view->topView(), top);
    // The back button belonged to the replaced bar and must be gone with it, or it could still be
    // found and pressed.
    QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("back")));
    QCOMPARE(view->messageCount(), 1); // the earlier message is shown

    view->inputField()->setFocus();
    view->inputField()->insert(QStringLiteral("订单什么时候发货？")); // typed by an input method
    TestSupport::click(view->sendButton());
    // The sent text shows at once, 1 + 1 = 2, without waiting for the answer.
    QCOMPARE(view->messageCount(), 2);
    QVERIFY(view->inputField()->text().isEmpty());
    // The service person answers a moment later; the open page counts it as new too.
    Kit::Clock::advance(1000);
    QCOMPARE(view->messageCount(), 3);
    // The welcome message and the automatic answer make 2; the text sent from the page is not
    // counted.
    QCOMPARE(newMessages, 2);
    QCOMPARE(client().messages(id).last().text, QStringLiteral("您好，客服已收到您的消息，稍后为您解答。"));
    TestSupport::screenshot(window.window(), QStringLiteral("IMConversationView"));
    // An empty line sends nothing.
    TestSupport::click(view->sendButton());
    QCOMPARE(view->messageCount(), 3);
}

void tst_IMClient::greetingAsCustomMessage()
{
    client().syncInit(QStringLiteral("70146829"));
    // A started client gives out a conversation id before any login; only sending needs the login.
    const QString id = client().conversationIdWithPerson({ QStringLiteral("kefu01"), QString() });
    std::optional<IMError> notLoggedIn;
    client().asyncSendCustomMessage(id, QStringLiteral("您好！Q7R2客服会竭尽全力为您解答"), QStringLiteral("您收到一个招呼"), this,
                                    [&](const IMError &e) { notLoggedIn = e; });
    QVERIFY(TestSupport::waitFor([&] { return notLoggedIn.has_value(); }));
    QVERIFY(notLoggedIn->isError());
    // The refused greeting leaves no trace in the history, so last() further down can only be the
    // second attempt.
    QVERIFY(client().messages(id).isEmpty());

    bool in = false;
    loginAs(client(), QStringLiteral("23"), QStringLiteral("662288"), this, [&](const IMError &) { in = true; });
    QVERIFY(TestSupport::waitFor([&] { return in; }));
    std::optional<IMError> sent;
    client().asyncSendCustomMessage(id, QStringLiteral("您好！Q7R2客服会竭尽全力为您解答"), QStringLiteral("您收到一个招呼"), this,
                                    [&](const IMError &e) { sent = e; });
    QVERIFY(TestSupport::waitFor([&] { return sent.has_value(); }));
    QVERIFY(!sent->isError());
    // The history keeps the summary apart from the content, as the factory below draws
    // customContent and not the summary.
    const IMMessage m = client().messages(id).last();
    QVERIFY(m.isCustom && m.outgoing);
    QCOMPARE(m.customSummary, QStringLiteral("您收到一个招呼"));

    // The application's own bubble draws custom messages when the page is given a factory.
    std::unique_ptr<IMConversationView> view(client().makeConversationView(id));
    QVERIFY(view);
    int custom = 0;
    view->setBubbleFactory([&](const IMMessage &message, QWidget *parent) -> QWidget * {
        // A null result leaves the drawing to the page; the plain text still counts as a message
        // there.
        if (!message.isCustom)
            return nullptr;
        ++custom;
        // The label gets the parent it was handed, so Qt deletes it together with that parent.
        return new QLabel(message.customContent, parent);
    });
    client().asyncSendCustomMessage(id, QStringLiteral("再次问好"), QStringLiteral("您收到一个招呼"));
    client().asyncSendText(id, QStringLiteral("普通消息"));
    // The greeting sent earlier was on the page before the factory was set, so the factory is
    // asked for only one custom message. The page holds all three: the old greeting, the new one
    // and the plain text.
    QCOMPARE(custom, 1);
    QCOMPARE(view->messageCount(), 3);
    // A conversation that does not exist takes no message.
    std::optional<IMError> nowhere;
    client().asyncSendText(QStringLiteral("p2p:nobody"), QStringLiteral("x"), this, [&](const IMError &e) { nowhere = e; });
    QVERIFY(TestSupport::waitFor([&] { return nowhere.has_value(); }));
    // The completion is called for an unknown conversation too, so a caller never waits in vain
    // for this error.
    QCOMPARE(nowhere->code, int(IMClient::NoConversation));
}

void tst_IMClient::testBackendRecordsAndRefuses()
{
    // The raw pointer gives access to the recording methods, while the shared instance owns the
    // object. It is valid until cleanup() drops the instance.
    auto *test = new TestIMClient;
    IMClient::setSharedInstance(std::unique_ptr<IMClient>(test));
    test->syncInit(QStringLiteral("85062143"));
    test->setLoginError(IMError { 7, QStringLiteral("服务维护中") });
    std::optional<IMError> result;
    loginAs(*test, QStringLiteral("23"), QStringLiteral("any"), this, [&](const IMError &e) { result = e; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    // Code and text of the prepared error reach the caller unchanged, not mapped to one of the
    // client's own codes.
    QCOMPARE(result->code, 7);
    QCOMPARE(result->description, QStringLiteral("服务维护中"));
    // The record has the form user/password and includes the refused login.
    QCOMPARE(test->logins(), QStringList { QStringLiteral("23/any") });

    test->setLoginError(std::nullopt);
    // Without the reset, the wait below would end at once on the old answer with code 7.
    result.reset();
    loginAs(*test, QStringLiteral("23"), QStringLiteral("any"), this, [&](const IMError &e) { result = e; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    // The password is not the one from the settings, yet the login succeeds: with no error
    // prepared, this backend does not check it.
    QVERIFY(!result->isError());
    const QString id = test->conversationIdWithPerson({ QStringLiteral("kefu01"), QString() });
    test->asyncSendText(id, QStringLiteral("hello"));
    QCOMPARE(test->sent().size(), 1);
    int received = 0;
    test->setOnNewMessage([&](const IMMessage &) { ++received; });
    test->receiveMessage(id, QStringLiteral("hi"));
    QCOMPARE(received, 1);
}

MALL_TEST_MAIN(tst_IMClient)
#include "tst_IMClient.moc"
