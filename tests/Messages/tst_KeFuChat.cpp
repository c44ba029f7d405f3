/*
 * Takes the customer-service chat through its whole path over a test client that replaces the
 * shared IMClient: tests feed it messages and login errors and read back logins, sent messages and
 * partners. startAndLogIn() brings the client to the logged-in state and sellerWithService() fills
 * the seller summary, from which the chat page takes its partner; opening that page then leads to
 * a conversation that BaiChuanKeFu hands out through alreadyController(). The unread count is kept
 * in the user default LiXianCount. Client and summary are shared between tests, so init() and
 * cleanup() replace or reset them.
 */
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/SuperVC.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanChatView.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/BaiChuanViewModel.h"
#include "Messages/ReceiveMessage.h"
#include "Platform/IMConversationListView.h"
#include "Platform/IMConversationView.h"
#include "Platform/TestIMClient.h"
#include "TestMain.h"
#include <QLineEdit>
#include <QPushButton>
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

// The customer-service chat over the instant-messaging client's test backend: start, logins,
// the unread count, the conversation under the application's top bar and the way back.
class tst_KeFuChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void start_data();
    void start();
    void login_data();
    void login();
    void aMessageWhileTheConversationIsOpen();
    void theChatPageOpensTheSellersServiceAccount();
    void noServiceAccount_data();
    void noServiceAccount();
    void backLeavesTheConversationAndTheChatPage();
    void theOtherOpenPathsAndTheList();
    void greetingAndBubbles();
    void bubbleSize_data();
    void bubbleSize();
    void stringFromInterval_data();
    void stringFromInterval();

private:
    std::unique_ptr<TestSupport::RootWindow> m_window;
    // Borrowed: the shared IMClient slot owns the object, so the pointer must not be used once
    // cleanup() has emptied the slot.
    Platform::TestIMClient *m_im = nullptr;
    void startAndLogIn(const QString &seller = QStringLiteral("1001"));
    void sellerWithService(const QString &account, const QString &group);
};

void tst_KeFuChat::init()
{
    m_window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    // noServiceAccount() reads the last toast, which must not be one left by an earlier test.
    Kit::Toast::clearLastText();
    auto im = std::make_unique<Platform::TestIMClient>();
    // The raw pointer is taken before the move below, after which im is empty.
    m_im = im.get();
    Platform::IMClient::setSharedInstance(std::move(im));
    ReceiveMessage::createDataTable();
    Singleton::shareInstance()->reset();
}

// Views first, client last. Deletions put off with deleteLater() run only when their events are
// delivered, so they are flushed by hand while the client still exists; otherwise a conversation
// could be destroyed after the client it belongs to.
void tst_KeFuChat::cleanup()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Platform::IMClient::setSharedInstance(nullptr);
    Singleton::shareInstance()->reset();
}

// Order matters: the client must have started before it can log in, and listening for new messages
// begins after the login has reported success.
void tst_KeFuChat::startAndLogIn(const QString &seller)
{
    BaiChuanKeFu &kefu = BaiChuanKeFu::sharedInstance();
    QVERIFY(kefu.exampleInit());
    bool done = false;
    // The failure callback is empty, so a refused login shows up as the wait below running out.
    kefu.exampleLoginWithUserID(seller, Kit::Settings::instance().text("imPassword"), m_window->root(),
                                [&] { done = true; }, [](const QString &) {});
    QVERIFY(TestSupport::waitFor([&] { return done; }));
    kefu.exampleListenNewMessage();
}

// The id is the same 1001 that startAndLogIn() uses by default. Call it before opening the chat
// page, which reads the account and group from this summary.
void tst_KeFuChat::sellerWithService(const QString &account, const QString &group)
{
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1001;
    info->ClientServerAccout = account;
    info->groupId = group;
    Singleton::shareInstance()->sellerInfo = info;
}

void tst_KeFuChat::start_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<bool>("started");
    // An empty key means that the setting is left as it is.
    QTest::newRow("the edition's key") << QString() << false << true;
    QTest::newRow("already started (100)") << QString() << true << true;
    QTest::newRow("a key that is not 8 digits") << "1234" << false << false;
}

void tst_KeFuChat::start()
{
    QFETCH(QString, key);
    QFETCH(bool, twice);
    QFETCH(bool, started);
    if (!key.isEmpty())
        Kit::Settings::instance().setValue("imAppKey", QVariantMap { { "TVMSet", key } });
    // Starts from 5 so that the reset to 0 can be seen. The reset is expected in every row, also
    // where the key is refused.
    Kit::defaults().setObject(5, "LiXianCount");
    BaiChuanKeFu &kefu = BaiChuanKeFu::sharedInstance();
    if (twice)
        QVERIFY(kefu.exampleInit());
    // In the second row the client is already running, and a repeated start must report success as
    // well.
    QCOMPARE(kefu.exampleInit(), started);
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 0);
    QCOMPARE(m_im->environment(), BaiChuanKeFu::kStandardEnvironment);
    QCOMPARE(m_im->isStarted(), started);
    if (started)
        QCOMPARE(m_im->appKey(), QStringLiteral("61807425"));
}

void tst_KeFuChat::login_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("succeeds");
    // 0 means that no error is set on the client, which then accepts the login.
    QTest::newRow("accepted") << 0 << true;
    QTest::newRow("refused") << int(Platform::IMClient::LoginRefused) << false;
    QTest::newRow("timed out") << int(Platform::IMClient::LoginTimeout) << false;
}

void tst_KeFuChat::login()
{
    QFETCH(int, errorCode);
    QFETCH(bool, succeeds);
    if (errorCode)
        m_im->setLoginError(Platform::IMError { errorCode, QStringLiteral("登录失败") });
    BaiChuanKeFu &kefu = BaiChuanKeFu::sharedInstance();
    QVERIFY(kefu.exampleInit());
    // Counters instead of flags, so that a callback that runs twice, or both callbacks running, is
    // noticed.
    int success = 0, failure = 0;
    QString description;
    kefu.exampleLoginWithUserID("1001", "662288", m_window->root(), [&] { ++success; },
                                [&](const QString &d) { ++failure; description = d; });
    QCOMPARE(success + failure, 0); // never inside the call
    QVERIFY(TestSupport::waitFor([&] { return success + failure > 0; }));
    // Gives a second callback the chance to arrive before the counts are compared with exactly
    // one.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(success, succeeds ? 1 : 0);
    QCOMPARE(failure, succeeds ? 0 : 1);
    // The attempt is recorded as user/password, and exactly once, even when the client refuses it.
    QCOMPARE(m_im->logins(), QStringList { "1001/662288" });
    if (succeeds)
        QCOMPARE(m_im->loginDisplayName(), QStringLiteral("NM-1001"));
    else
        QCOMPARE(description, QStringLiteral("登录失败"));
}

void tst_KeFuChat::aMessageWhileTheConversationIsOpen()
{
    startAndLogIn();
    sellerWithService("kf-service-1", "kf-group-1");
    int posts = 0;
    QObject observer;
    // Registered before the page opens, so that the page's own post is counted: 1 after opening, 2
    // after the message.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, "forshowPushNotice",
                                                         [&](const Kit::Notification &) { ++posts; });
    auto *chat = SuperVC::open<BaiChuanViewController>();
    QCOMPARE(posts, 1); // the chat page's own recount
    auto *conversation = BaiChuanKeFu::sharedInstance().alreadyController();
    QVERIFY(conversation);
    m_im->receiveMessage(conversation->conversationId(), QStringLiteral("您好，请问有什么可以帮您？"));
    QVERIFY(TestSupport::waitFor([&] { return posts == 2; }));
    // The message counts as unread although its conversation is on the screen.
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 1);
    QCOMPARE(conversation->messageCount(), 1);
    // Only opening the chat page again clears it.
    delete chat;
    SuperVC::open<BaiChuanViewController>();
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 0);
}

void tst_KeFuChat::theChatPageOpensTheSellersServiceAccount()
{
    startAndLogIn();
    sellerWithService("kf-service-2", "kf-group-2");
    // An incoming message for the logged-in seller; opening the chat page must bring the stored
    // unread count for 1001 down to 0, next to the default LiXianCount.
    ReceiveMessage in;
    in.messageId = "in";
    in.sender = "kf";
    in.receiver = "1001";
    in.time = "2016-03-01 10:00:00";
    QVERIFY(ReceiveMessage::save(in));
    Kit::defaults().setObject(3, "LiXianCount");
    // Whatever the opener passes, the partner is the summary's account in its group.
    BaiChuanKeFu::sharedInstance().openKeFu("someone", "another-account", nullptr);
    auto *first = BaiChuanKeFu::sharedInstance().alreadyController();
    QVERIFY(first);
    QCOMPARE(m_im->personOfConversation(first->conversationId()).personId, QStringLiteral("kf-service-2"));
    QCOMPARE(m_im->personOfConversation(first->conversationId()).groupId, QStringLiteral("kf-group-2"));
    // Removed so that alreadyController() below can only mean the conversation opened by the chat
    // page.
    delete first;

    auto *chat = SuperVC::open<BaiChuanViewController>();
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 0);
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 0);
    auto *conversation = BaiChuanKeFu::sharedInstance().alreadyController();
    QVERIFY(conversation);
    // The conversation lies inside the chat page, not beside it on the root view, and covers the
    // full screen.
    QCOMPARE(conversation->parentWidget(), chat);
    QCOMPARE(conversation->frame(), Kit::Screen::bounds());
    // The white 64-point bar of the application, "客服" in 15 points, the back picture.
    auto *top = qobject_cast<Kit::View *>(conversation->topView());
    QVERIFY(top);
    QCOMPARE(top->frame(), QRectF(0, 0, Kit::Screen::bounds().width(), 64));
    QCOMPARE(top->backgroundColor(), QColor(Qt::white));
    auto *title = top->findChild<Kit::Label *>();
    QCOMPARE(title->text(), QStringLiteral("客服"));
    // With a screen width of 375 the title starts at 93.75 and is 187.5 wide, which centres it.
    QCOMPARE(title->frame(), QRectF(375 * 0.25, 30, 375 * 0.5, 20));
    auto *back = top->findChild<Kit::Button *>("VCBack");
    QVERIFY(back);
    QCOMPARE(back->frame(), QRectF(5, 25, 30, 30));
    QVERIFY(!back->image().isNull());
    // One message in each direction, so the wait for two covers both and the picture shows both
    // kinds of bubble.
    m_im->receiveMessage(conversation->conversationId(), QStringLiteral("您好，客服小薇为您服务。"));
    conversation->inputField()->setText(QStringLiteral("我的订单什么时候发货？"));
    TestSupport::click(conversation->sendButton());
    QVERIFY(TestSupport::waitFor([&] { return conversation->messageCount() >= 2; }));
    // Around the phone the application's screen is black: the conversation keeps its own grey
    // behind the bubbles and its light input bar.
    QPalette dark = m_window->window()->palette();
    // Black is set on the window on purpose: a part of the conversation that paints no background
    // of its own would show it in the pixels read below.
    dark.setColor(QPalette::Window, Qt::black);
    m_window->window()->setPalette(dark);
    const QImage shot = conversation->grab().toImage();
    // The first point is in the middle column of the 375-wide screen, the second near the left
    // edge further down, on the input bar.
    QCOMPARE(shot.pixelColor(187, 560), QColor(235, 235, 235));
    QCOMPARE(shot.pixelColor(2, 640), QColor(248, 248, 248));
    TestSupport::screenshot(m_window->window(), "kefu-conversation");
}

void tst_KeFuChat::noServiceAccount_data()
{
    QTest::addColumn<bool>("summary");
    QTest::addColumn<bool>("started");
    QTest::newRow("empty account") << true << true;
    QTest::newRow("no summary") << false << true;
    QTest::newRow("client not started") << true << false;
}

// Each row lacks one thing: the account, the whole summary or the started client. In each case the
// page must open with a toast and no conversation.
void tst_KeFuChat::noServiceAccount()
{
    QFETCH(bool, summary);
    QFETCH(bool, started);
    if (started)
        startAndLogIn();
    // The row without a started client gets a full account, so that the client is the only thing
    // missing.
    if (summary)
        sellerWithService(started ? QString() : QStringLiteral("kf-service-1"), QString());
    // Opening the page clears the count even when no conversation comes up.
    Kit::defaults().setObject(2, "LiXianCount");
    auto *chat = SuperVC::open<BaiChuanViewController>();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("客服忙,请稍等片刻"));
    QVERIFY(!BaiChuanKeFu::sharedInstance().alreadyController());
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 0);
    // The page beneath has its own way back.
    auto *back = chat->findChild<Kit::Button *>();
    QVERIFY(back);
    // Turns null when the page is destroyed, which is the proof that it closed; the raw pointer
    // could not show that.
    QPointer<BaiChuanViewController> guard(chat);
    TestSupport::click(back);
    QVERIFY(TestSupport::waitFor([&] { return guard.isNull(); }));
}

void tst_KeFuChat::backLeavesTheConversationAndTheChatPage()
{
    startAndLogIn();
    sellerWithService("kf-service-1", "kf-group-1");
    // The opener: a page of the root view, which stays.
    auto *opener = new Kit::View(Kit::Screen::bounds());
    m_window->root()->addSubview(opener);
    QPointer<BaiChuanViewController> chat = SuperVC::open<BaiChuanViewController>();
    QPointer<Platform::IMConversationView> conversation = BaiChuanKeFu::sharedInstance().alreadyController();
    QVERIFY(conversation);
    TestSupport::click(conversation->topView()->findChild<Kit::Button *>("VCBack"));
    // Both must go after a single click, though the button belongs to the conversation's bar.
    QVERIFY(TestSupport::waitFor([&] { return chat.isNull() && conversation.isNull(); }));
    QVERIFY(!BaiChuanKeFu::sharedInstance().alreadyController());
    // The last subview is the topmost one. The cast gives both sides of the comparison the same
    // type.
    QCOMPARE(m_window->root()->subviews().last(), static_cast<QWidget *>(opener));
}

void tst_KeFuChat::theOtherOpenPathsAndTheList()
{
    startAndLogIn();
    BaiChuanKeFu &kefu = BaiChuanKeFu::sharedInstance();
    // This path needs no seller summary: the caller names the partner, the group stays empty, and
    // the conversation goes straight onto the given view without a chat page.
    kefu.openEServiceConversationWithPersonId("kf-service-3", m_window->root());
    auto *page = kefu.alreadyController();
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), m_window->root());
    const Platform::IMPerson person = m_im->personOfConversation(page->conversationId());
    QCOMPARE(person.personId, QStringLiteral("kf-service-3"));
    QVERIFY(person.groupId.isEmpty());
    auto *top = qobject_cast<Kit::View *>(page->topView());
    // The same as RGB 255, 61, 0, where the chat page's bar is white.
    QCOMPARE(top->backgroundColor(), QColor::fromRgbF(1.0, 61 / 255.0, 0));
    QCOMPARE(top->findChild<Kit::Label *>()->textColor(), QColor(Qt::white));

    // Declared before the list because the list's callback writes to it and must not outlive it.
    QString chosen;
    std::unique_ptr<Platform::IMConversationListView> list(
        kefu.exampleMakeConversationListControllerWithSelectItemBlock([&](const QString &id) { chosen = id; }));
    // The conversation opened above is the only one the client knows.
    QCOMPARE(list->rowCount(), 1);
    list->selectRow(0);
    QCOMPARE(chosen, page->conversationId());
    TestSupport::click(top->findChild<Kit::Button *>("VCBack"));
    QVERIFY(TestSupport::waitFor([&] { return !kefu.alreadyController(); }));
}

void tst_KeFuChat::greetingAndBubbles()
{
    QVERIFY(BaiChuanKeFu::greetingText().startsWith(QStringLiteral("您好！Tovima小薇会竭尽全力为您解答")));
    QVERIFY(BaiChuanKeFu::greetingText().endsWith(QStringLiteral("请加官方QQ群:318502947,我们有专业客服为您解答。")));

    startAndLogIn();
    sellerWithService("kf-service-1", "kf-group-1");
    SuperVC::open<BaiChuanViewController>();
    auto *page = BaiChuanKeFu::sharedInstance().alreadyController();
    BaiChuanKeFu::sharedInstance().exampleShowCustomMessageWithConversationController(page);
    BaiChuanKeFu::sharedInstance().exampleSendCustomMessageWithConversationController(page);
    QVERIFY(TestSupport::waitFor([&] { return page->findChild<BaiChuanChatView *>() != nullptr; }));
    // Two calls were made on the page, but only one message may go out.
    QCOMPARE(m_im->sent().size(), 1);
    QVERIFY(m_im->sent().first().isCustom);
    QCOMPARE(m_im->sent().first().customSummary, QStringLiteral("您收到一个招呼"));
    auto *bubble = page->findChild<BaiChuanChatView *>();
    QCOMPARE(bubble->viewModel().bubbleStyle, int(BaiChuanViewModel::Outgoing));
    QCOMPARE(bubble->label->text(), BaiChuanKeFu::greetingText());
    // A plain text keeps the client's own bubble.
    m_im->receiveMessage(page->conversationId(), QStringLiteral("收到"));
    // Two messages: the greeting and the plain text. The count of BaiChuanChatView stays at one,
    // so the text did not get a custom bubble.
    QVERIFY(TestSupport::waitFor([&] { return page->messageCount() == 2; }));
    QCOMPARE(page->findChildren<BaiChuanChatView *>().size(), 1);
}

void tst_KeFuChat::bubbleSize_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("outgoing");
    QTest::newRow("one line, incoming") << "您好" << false;
    QTest::newRow("several lines, outgoing") << QString(120, QChar(u'长')) << true;
}

// Takes the text height back out of the label, which is 22 taller than the text, while the bubble
// is only 20 taller. A text 15 high gives a label of 37 in a bubble of 35; centred at 17.5, the
// label reaches 1 beyond the bubble at top and bottom. The width is fixed at the screen width less
// 100, so longer content can only add height.
void tst_KeFuChat::bubbleSize()
{
    QFETCH(QString, content);
    QFETCH(bool, outgoing);
    Platform::IMMessage message;
    message.isCustom = true;
    message.customContent = content;
    message.outgoing = outgoing;
    const BaiChuanViewModel model(message);
    // 3 marks an outgoing bubble, 1 an incoming one.
    QCOMPARE(model.bubbleStyle, outgoing ? 3 : 1);
    QCOMPARE(model.bodyCustomize.content, content);
    BaiChuanChatView view(model);
    const QSizeF size = view.fit();
    const double W = Kit::Screen::bounds().width();
    QCOMPARE(size.width(), W - 100);
    const double text = view.label->frame().height() - 22;
    QCOMPARE(size.height(), text + 20);
    QVERIFY(text >= 15);
    // Picks the row with 120 characters, which has to be higher than three lines of 15.
    if (content.size() > 50)
        QVERIFY(text > 3 * 15); // several lines: taller, never wider
    QCOMPARE(view.label->frame().width(), W - 100);
    QCOMPARE(view.label->frame().center().y(), (text + 20) / 2);
    QCOMPARE(view.label->textColor(), QColor(Qt::white));
}

void tst_KeFuChat::stringFromInterval_data()
{
    QTest::addColumn<QString>("milliseconds");
    QTest::addColumn<QString>("text");
    // 1451577600 seconds is 16:00 UTC on 31 December 2015, eight hours behind Beijing.
    QTest::newRow("midnight 1 January 2016, Beijing") << "1451577600000" << "2016-01-01 00:00:00";
    QTest::newRow("+ 999 ms: the same second") << "1451577600999" << "2016-01-01 00:00:00";
    QTest::newRow("+ 1000 ms") << "1451577601000" << "2016-01-01 00:00:01";
    QTest::newRow("empty") << QString() << QString();
    // Text that is no number counts as 0 milliseconds, so it gives the start of 1970 in Beijing
    // time; only empty input gives empty text.
    QTest::newRow("no number") << "abc" << "1970-01-01 08:00:00";
    QTest::newRow("a fraction") << "1451577600999.9" << "2016-01-01 00:00:00";
    // -999 ms is -0.999 s and becomes 0. Rounding down would give -1 and the text 07:59:59.
    QTest::newRow("before 1970, cut toward zero") << "-999" << "1970-01-01 08:00:00";
    // This one does parse as a number, but no date can hold it, so the result is empty and not the
    // 1970 text.
    QTest::newRow("beyond any date") << "1e300" << QString();
}

void tst_KeFuChat::stringFromInterval()
{
    QFETCH(QString, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(BaiChuanKeFu::stringFromInterval(milliseconds), text);
}

MALL_TEST_MAIN(tst_KeFuChat)
#include "tst_KeFuChat.moc"
