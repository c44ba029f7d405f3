// The socket chat page against the sandbox, as a user meets it: the partner's name and the stored
// conversation oldest first with time labels, bubble sizes, the greeting, older pages on a
// pull-down, sending on the return key (stored and shown, or "发送失败" with the text kept while
// the window keeps painting), messages received through the chat socket, and the way back.
#include "ChatRecords.h"
#include "Clocks.h"
#include "DeviceZone.h"
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Keyboard.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/Chat.h"
#include "Messages/ChartCell.h"
#include "Messages/SingleSocketInstance.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using Sandbox::Fault;
Q_DECLARE_METATYPE(Sandbox::Fault::Mode)

namespace chatpage {

const QString pageOwn = QStringLiteral("1001");
const QString pagePartner = QStringLiteral("1002");
// The name the sandbox gives for account 1002. The page's title turns into it once the partner
// request is answered, which is why nearly all tests wait for this title before they look at the
// rows.
const QString pagePartnerName = QStringLiteral("王记商行");

// A failed check in here leaves just this helper; the test is marked as failed but its next lines
// still run.
void storeChat(const QString &id, const QString &sender, const QString &receiver, const QString &time,
           const QString &content, int isread = 0)
{
    QVERIFY(ReceiveMessage::save(chatRecord(id, sender, receiver, time, content, isread)));
}

// Counts the paint events of a widget tree.
struct ChatPaintCounter : QObject
{
    int paints = 0;
    // Returns false so that the watched widget still handles the event. The filter sees events of
    // the objects it was installed on, not those of their children.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Counts the rows sent or received by the page's account, with a page size far above what a test
// stores. A row sent to itself would count twice, but no test here stores one.
int chatRowsStored()
{
    return int(ReceiveMessage::getMessages(pageOwn, 1, 1000).size());
}


// Passes the chat posts on to the sandbox at once and holds the sandbox's answers until
// released, so that a test can act while the mall has answered and the client still waits.
class ChatAnswerRelay : public QObject
{
public:
    // Listens on a free local port that the page is then pointed at, while target is the sandbox's
    // own port. One signal can stand for several waiting connections, so they are taken in a loop.
    explicit ChatAnswerRelay(quint16 target)
        : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                relay(client);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // True between the first byte of the answer and the release. Afterwards it is false again, so
    // a test that wants to know has to ask before it calls release().
    bool holding() const { return !m_released && !m_answer.isEmpty(); }
    // Called once the first answer is held.
    void whenHolding(std::function<void()> then) { m_then = std::move(then); }
    // The flag is set before the write, so answer bytes that come later go straight through. A
    // second call does nothing, and a client that has gone away meanwhile is skipped.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_client)
            m_client->write(m_answer);
        m_answer.clear();
    }

private:
    // Joins one client connection to a new connection to the sandbox. Both sockets become children
    // of the relay and go with it. m_client remembers the latest connection, so the relay is meant
    // for one send at a time.
    void relay(QTcpSocket *client)
    {
        client->setParent(this);
        m_client = client;
        auto *upstream = new QTcpSocket(this);
        QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
            upstream->write(client->readAll());
        });
        // Request bytes that were already waiting before the handler above was connected raise no
        // further signal for it. They are picked up here, once the way to the sandbox is open.
        QObject::connect(upstream, &QTcpSocket::connected, upstream, [client, upstream] {
            upstream->write(client->readAll());
        });
        // The answer may arrive in several parts. The callback runs for the first one only, and
        // after the bytes are kept, because it may lead to release() while still running and
        // release() writes out what is held.
        QObject::connect(upstream, &QTcpSocket::readyRead, this, [this, client, upstream] {
            const QByteArray bytes = upstream->readAll();
            if (m_released) {
                client->write(bytes);
                return;
            }
            const bool first = m_answer.isEmpty();
            m_answer += bytes;
            if (first && m_then)
                m_then();
        });
        // While the answer is held, the sandbox hanging up is not passed on: a closed connection
        // would end the client's wait, and the test needs it to last.
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [this, client] {
            if (m_released)
                client->disconnectFromHost();
        });
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
    }

    QTcpServer m_server;
    quint16 m_target = 0;
    // Guarded because the client socket can be deleted before the answer is released.
    QPointer<QTcpSocket> m_client;
    QByteArray m_answer;
    bool m_released = false;
    std::function<void()> m_then;
};

} // namespace chatpage

using namespace chatpage;

class tst_ChatPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void historyOldestFirstWithTimeLabels();
    void emptyConversationShowsOnlyTheGreeting();
    void pullDownAddsOlderPagesBefore();
    void sendAnswered200IsShownStoredAndCleared();
    void inputLineSendsOnlyTextAndATapEndsEditing();
    void sendFailures_data();
    void sendFailures();
    void closedWhileTheSendWaits();
    void receivedThroughTheSocket();
    void partnerRequestFailingLeavesSendingWorking();
    void partnerRequestFaults_data();
    void partnerRequestFaults();
    void backAndFreeingLeaveTheChatClient();
    void screenshotOfAConversation();

private:
    // Returns as soon as the page is presented, before the partner's name has arrived.
    Chat *open();
    // Returns once the send is over, since the page waits for the answer while handling the key.
    // Checks of the result can follow directly.
    static void typeAndReturn(Chat *page, const QString &text);
    std::unique_ptr<DeviceZone> zone;
    std::unique_ptr<MessagesFixture> f;
};

// The zone comes first so that the fixture already starts in it. The chat's HTTP port is then set
// to the sandbox's, as every send would otherwise miss it; tests that need a closed port or a
// relay change the setting after this.
void tst_ChatPage::init()
{
    zone = std::make_unique<DeviceZone>("Asia/Shanghai");
    f = std::make_unique<MessagesFixture>();
    const QUrl services(f->sandbox.servicesUrl());
    Kit::Settings::instance().setValue(QStringLiteral("chatHost"), QString());
    Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), services.port());
    // 12:00 in Beijing on the day of the stored messages.
    TestSupport::setClocks(QDateTime(QDate(2016, 3, 24), QTime(4, 0), QTimeZone::utc()));
    // The last toast text outlives a test, and several tests check that no toast was shown.
    Kit::Toast::clearLastText();
}

// The socket client is shared by the whole program and outlives the page. Its delegate is removed
// first so that the disconnection is not reported to a page, then the socket must be fully closed
// before the fixture with the sandbox goes. The zone goes after the fixture, in the reverse order
// of init.
void tst_ChatPage::cleanup()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.setDelegate(nullptr);
    client.cutOffSocket();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    f.reset();
    zone.reset();
    Kit::Clock::useSystemClock();
}

Chat *tst_ChatPage::open()
{
    // Both accounts are set before the page is presented, because loading the conversation depends
    // on them.
    auto *page = new Chat();
    page->from = pageOwn;
    page->to = pagePartner;
    page->present(f->root());
    return page;
}

void tst_ChatPage::typeAndReturn(Chat *page, const QString &text)
{
    // The text goes into the page's field, but the key goes to the line editor inside it, which is
    // the widget that handles the return key.
    AccountPageFixture::typeInto(page->textField, text);
    QTest::keyClick(page->textField->editor(), Qt::Key_Return);
}

void tst_ChatPage::historyOldestFirstWithTimeLabels()
{
    storeChat("1", pagePartner, pageOwn, "2016-03-24 10:00:00", "你好，请问这款还有货吗？");
    storeChat("2", pageOwn, pagePartner, "2016-03-24 10:05:00", "有的");
    storeChat("3", pagePartner, pageOwn, "2016-03-24 10:20:00", "那我下单了");
    storeChat("4", pageOwn, pagePartner, "2016-03-24 10:30:00", "好的，今天发货");
    storeChat("5", pagePartner, pageOwn, "2016-03-24 10:40:01", "谢谢");
    // Messages 1, 3 and 5 were received and are unread; 2 and 4 were sent by the page's account
    // and do not count. Opening the conversation has to bring this to 0.
    QCOMPARE(ReceiveMessage::getUnreadMessage(pageOwn), 3);
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    // The title text alone could be right without being visible, so one of the labels in the top
    // bar must show it too.
    bool titleShown = false;
    for (Kit::Label *label : page->topImageView->findChildren<Kit::Label *>())
        titleShown = titleShown || label->text() == pagePartnerName;
    QVERIFY(titleShown);

    QStringList texts;
    QList<bool> labels;
    for (const ChartCellFrame &row : std::as_const(page->cellFrames)) {
        texts << row.message().content;
        labels << !row.timeF().isEmpty();
    }
    QCOMPARE(texts, (QStringList{"你好，请问这款还有货吗？", "有的", "那我下单了", "好的，今天发货", "谢谢",
                                 BaiChuanKeFu::greetingText()}));
    // 10:00 first, 10:05 within ten minutes, 10:20 after, 10:30 exactly 600 s, 10:40:01 one more
    // second; the greeting never.
    QCOMPARE(labels, (QList<bool>{true, false, true, false, true, false}));
    QCOMPARE(page->cellFrames.last().message().time, QStringLiteral("今天"));
    QCOMPARE(ReceiveMessage::getUnreadMessage(pageOwn), 0);
    // The greeting is not stored.
    QCOMPARE(chatRowsStored(), 5);

    // What is drawn follows the rows: every visible cell's bubble, avatar and time label.
    QVERIFY(TestSupport::runQueued());
    // Counts the cells compared. Rows that have no cell at the moment are skipped, so without the
    // check after the loop the test could pass with nothing compared.
    int drawn = 0;
    for (int row = 0; row < page->cellFrames.size(); ++row) {
        auto *cell = qobject_cast<ChartCell *>(page->tableView->cellForRowAtIndexPath({0, row}));
        if (!cell)
            continue;
        ++drawn;
        const ChartCellFrame &frame = page->cellFrames.at(row);
        QCOMPARE(cell->contentBtn->frame(), frame.contentF());
        QCOMPARE(cell->contentBtn->currentTitle(), frame.message().content);
        QCOMPARE(cell->iconView->frame(), frame.iconF());
        QCOMPARE(cell->timeBtn->isHidden(), frame.timeF().isEmpty());
        // The frame's size is worked out again from the text: 16 point font, at most 180 wide,
        // height practically unlimited, plus the 40 and 25 points of the bubble around it.
        const QSizeF t = ShareMethod::sizeWithString(frame.message().content, Kit::systemFont(16), 180, 1e6);
        QCOMPARE(frame.contentF().size(), QSizeF(t.width() + 40, t.height() + 25));
        QCOMPARE(page->tableView->rectForRowAtIndexPath({0, row}).height(), frame.cellHeight());
        // Own avatars end 10 points before the right edge, at 365 on a screen 375 wide; partner
        // avatars start 10 points from the left.
        if (frame.message().messageType == ChartMessage::Own)
            QCOMPARE(frame.iconF().right(), Kit::Screen::width() - 10);
        else
            QCOMPARE(frame.iconF().x(), 10.0);
    }
    QVERIFY(drawn >= 2);
    // The greeting wraps at 180 points.
    QVERIFY(page->cellFrames.last().contentF().width() <= 180 + 40);
    // 25 of these points are the bubble's margin, so the text itself is more than 75 high, which a
    // single line of 16 point text cannot be.
    QVERIFY(page->cellFrames.last().contentF().height() > 100);
}

void tst_ChatPage::emptyConversationShowsOnlyTheGreeting()
{
    // With no stored messages the waiting for the title still matters: before the partner's answer
    // there is no greeting either.
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    QCOMPARE(page->cellFrames.size(), 1);
    QCOMPARE(page->cellFrames.first().message().content, BaiChuanKeFu::greetingText());
    QVERIFY(page->cellFrames.first().timeF().isEmpty());
    QCOMPARE(page->cellFrames.first().message().messageType, int(ChartMessage::Partner));
    QCOMPARE(chatRowsStored(), 0);
}

void tst_ChatPage::pullDownAddsOlderPagesBefore()
{
    // 13 messages a minute apart: page 1 holds the newest 10, page 2 the oldest 3.
    for (int i = 0; i < 13; ++i)
        storeChat(QString::number(100 + i), i % 2 ? pageOwn : pagePartner, i % 2 ? pagePartner : pageOwn,
              QStringLiteral("2016-03-24 09:%1:00").arg(i, 2, 10, QLatin1Char('0')),
              QStringLiteral("第%1条").arg(i + 1));
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    // Ten stored rows, 第4条 to 第13条, and the greeting after them.
    QCOMPARE(page->cellFrames.size(), 11);
    QCOMPARE(page->cellFrames.first().message().content, QStringLiteral("第4条"));
    // A message sent meanwhile shifts the stored pages by one: page 2 now starts with a row shown
    // already, which is not shown twice.
    typeAndReturn(page, QStringLiteral("在吗"));
    QVERIFY(TestSupport::waitFor([&] { return page->cellFrames.size() == 12; }));

    Kit::RefreshHeader *header = page->tableView->refreshHeader();
    QVERIFY(header);
    // With the sent message 14 rows are stored. Page 1 is now that message and 第13条 to 第5条, so
    // page 2 holds 第4条 to 第1条. 第4条 is on the page already and is left out, three rows are put in
    // front, and 12 becomes 15.
    header->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return page->currentPage == 2; }));
    QStringList first;
    for (int i = 0; i < 5; ++i)
        first << page->cellFrames.at(i).message().content;
    QCOMPARE(first, (QStringList{"第1条", "第2条", "第3条", "第4条", "第5条"}));
    QCOMPARE(page->cellFrames.size(), 15);
    // The older page starts a pass of its own: its first bubble has a label.
    QVERIFY(!page->cellFrames.first().timeF().isEmpty());
    QVERIFY(page->cellFrames.at(1).timeF().isEmpty());
    // The time of 第3条, the last row of the older page. 第4条 does not move it, since it was filtered
    // out.
    QCOMPARE(page->previousTime, QStringLiteral("2016-03-24 09:02:00"));
    // The table has to know about the new rows as well, not just the page's list.
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 15);

    // The pull-down state ends a second later on the clock.
    QVERIFY(header->isRefreshing());
    // The end is pinned to the millisecond: after 999 ms the header still refreshes, and one more
    // ends it.
    Kit::Clock::advance(999);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(header->isRefreshing());
    Kit::Clock::advance(1);
    QVERIFY(TestSupport::waitFor([&] { return !header->isRefreshing(); }));

    // Everything shown: nothing is added, and the next pull asks for the page after.
    header->beginRefreshing();
    // Page 3 is empty, yet the page number goes up, so waiting for the number works even when no
    // row is added. The header has to stop after the second in this case too.
    QVERIFY(TestSupport::waitFor([&] { return page->currentPage == 3; }));
    QCOMPARE(page->cellFrames.size(), 15);
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::waitFor([&] { return !header->isRefreshing(); }));
}

void tst_ChatPage::sendAnswered200IsShownStoredAndCleared()
{
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    typeAndReturn(page, QStringLiteral("请帮我改一下地址"));
    QVERIFY(TestSupport::waitFor([&] { return page->cellFrames.size() == 2; }));
    // The highest id is the newest message at the service. Reading it there shows what arrived,
    // independent of what the page made of it.
    const QVariantMap sent = f->sandbox.server().store().one(
        QStringLiteral("SELECT * FROM chat_messages ORDER BY id DESC LIMIT 1"));
    QCOMPARE(sent.value(QStringLiteral("content")).toString(), QStringLiteral("请帮我改一下地址"));
    QCOMPARE(sent.value(QStringLiteral("sender")).toString(), pageOwn);
    QCOMPARE(sent.value(QStringLiteral("receiver")).toString(), pagePartner);
    const QString id = sent.value(QStringLiteral("id")).toString();

    const ChartMessage &bubble = page->cellFrames.last().message();
    QCOMPARE(bubble.content, QStringLiteral("请帮我改一下地址"));
    QCOMPARE(bubble.messageType, int(ChartMessage::Own));
    // The bubble carries the id given by the service, and so does the stored row below. With one
    // id in both places the filter of shown rows can recognise the message when an older page is
    // loaded.
    QCOMPARE(bubble.msgID, id);
    QVERIFY(bubble.isSendOK);
    QCOMPARE(bubble.time, QStringLiteral("今天 12:00"));
    QCOMPARE(page->textField->text(), QString());

    const QList<ReceiveMessage> rows = ReceiveMessage::getMessages(pageOwn, 1, 10);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().messageId, id);
    // A message the user sent is stored as read, so it never adds to an unread count.
    QCOMPARE(rows.first().isread, 1);
    QCOMPARE(rows.first().time, QStringLiteral("2016-03-24 12:00:00"));
    QCOMPARE(rows.first().receiver, pagePartner);
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_ChatPage::inputLineSendsOnlyTextAndATapEndsEditing()
{
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    QCOMPARE(page->textField->placeholder(), QStringLiteral("请输入..."));
    // Editing has to be active first, or the check after the tap would pass without the tap doing
    // anything.
    page->textField->becomeFirstResponder();
    QVERIFY(page->textField->isEditing());
    // The send key does nothing without text (the send waits for its answer, so it would be in).
    QTest::keyClick(page->textField->editor(), Qt::Key_Return);
    // The count is taken at the service, so a request for an empty text would be seen even if the
    // page showed nothing of it.
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM chat_messages")).toInt(), 0);
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(page->cellFrames.size(), 1);
    // A tap on the conversation ends the editing.
    TestSupport::click(page->tableView);
    QVERIFY(!page->textField->isEditing());

    // The page's keyboard handlers are not subscribed: the keyboard leaves the page in place.
    Kit::Keyboard::postWillShow(260);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->frame().top(), 0.0);
    // The handlers are called directly with a keyboard frame at 407 that is 260 high, 667
    // together, the full screen height. The page moves up by those 260 points and returns to 0
    // when the keyboard hides.
    Kit::Notification shown;
    shown.userInfo = {{Kit::Keyboard::frameEndKey(), QRectF(0, 407, 375, 260)},
                      {Kit::Keyboard::animationDurationKey(), 0.25}};
    page->keyboardShow(shown);
    QCOMPARE(page->frame().top(), -260.0);
    page->keyboardHide(Kit::Notification{});
    QCOMPARE(page->frame().top(), 0.0);
    // Takes back the notice posted above, so the keyboard does not count as shown afterwards.
    Kit::Keyboard::postWillHide();
}

void tst_ChatPage::sendFailures_data()
{
    QTest::addColumn<int>("mode"); // a sandbox fault, or -1: nothing listens on the port
    QTest::newRow("refused with another code") << int(Fault::Mode::Code);
    QTest::newRow("not JSON") << int(Fault::Mode::NotJson);
    QTest::newRow("HTTP 500") << int(Fault::Mode::Http500);
    QTest::newRow("not UTF-8") << int(Fault::Mode::NotUtf8);
    QTest::newRow("connection closed") << int(Fault::Mode::Close);
    QTest::newRow("timed out") << int(Fault::Mode::Timeout);
    QTest::newRow("connection refused") << -1;
}

void tst_ChatPage::sendFailures()
{
    QFETCH(int, mode);
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    // Declared for all rows but used for -1 alone. It must live until the send is over, as its
    // port is the one that refuses the connection.
    TestSupport::ClosedPort closed;
    if (mode < 0) {
        Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), closed.port());
    } else {
        // The fault is bound to the send method and added after the page has loaded, so the
        // partner's name and the rows are not affected by it.
        Fault fault;
        fault.service = QStringLiteral("ichat");
        fault.method = QStringLiteral("message_send.api");
        fault.mode = Fault::Mode(mode);
        fault.code = QStringLiteral("500");
        f->sandbox.server().addFault(fault);
    }
    // While the send waits, the window keeps painting; a held send ends when the clock passes
    // its 5 s.
    ChatPaintCounter counter;
    page->installEventFilter(&counter);
    // The timer can fire only if events are handled while the send waits, so its turns are
    // themselves proof that the window is not blocked. Each turn asks for a repaint.
    QTimer step;
    int turns = 0;
    connect(&step, &QTimer::timeout, this, [&] {
        page->update();
        // For a held send the turns count from the first paint on. At the fifth the clock jumps
        // once by the send's time limit, so the test does not sit through the real seconds.
        if (mode == int(Fault::Mode::Timeout) && counter.paints > 0 && ++turns == 5)
            Kit::Clock::advance(SingleSocketInstance::httpTimeoutMs);
    });
    step.start(10);
    typeAndReturn(page, QStringLiteral("还在吗"));
    step.stop();
    // Toast, kept text and unchanged rows are checked without waiting, because the key event has
    // returned only after the failure was handled.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("发送失败"));
    QCOMPARE(page->textField->text(), QStringLiteral("还在吗"));
    QCOMPARE(page->cellFrames.size(), 1);
    QCOMPARE(chatRowsStored(), 0);
    // The other failures can come back before a paint takes place, so a painted window is demanded
    // just where the wait is sure to last.
    if (mode == int(Fault::Mode::Timeout))
        QVERIFY(counter.paints > 0);

    // Once the service answers again the same text goes out from the same page.
    f->sandbox.server().clearFaults();
    Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), QUrl(f->sandbox.servicesUrl()).port());
    Kit::Toast::clearLastText();
    // The text is not typed again: the second send uses what the failed one left in the field.
    // Success then shows as a second row, one stored message and an empty field.
    page->textField->becomeFirstResponder();
    QTest::keyClick(page->textField->editor(), Qt::Key_Return);
    QVERIFY(TestSupport::waitFor([&] { return page->cellFrames.size() == 2; }));
    QCOMPARE(chatRowsStored(), 1);
    QCOMPARE(page->textField->text(), QString());
}

// The user leaves the chat while its send waits for the answer: nothing of the page is touched
// afterwards, no notice shows, and the message the mall stored stays in the conversation.
void tst_ChatPage::closedWhileTheSendWaits()
{
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    // Put between the page and the sandbox only after the page has loaded, so it holds the answer
    // to the send and not that to the partner request.
    ChatAnswerRelay relay(quint16(QUrl(f->sandbox.servicesUrl()).port()));
    Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), relay.port());
    AccountPageFixture::typeInto(page->textField, QStringLiteral("我先走了"));
    // The page is deleted while the key event is still being handled, so a plain pointer could not
    // be asked afterwards whether it is gone.
    QPointer<Chat> weak(page);
    bool goneWhileWaiting = false;
    connect(page, &QObject::destroyed, this, [&] {
        // Asked before the release, which would make it false. The release is needed as well: the
        // client still waits for the answer, and the key event does not return until it has one.
        goneWhileWaiting = relay.holding();
        relay.release();
    });
    // The mall stored the message and its answer is on the way: the page is taken away then (as
    // a push jump or a log-out clears the pages).
    relay.whenHolding([&] {
        if (weak)
            weak->removeFromSuperview();
    });
    QTest::keyClick(page->textField->editor(), Qt::Key_Return);
    // The page is gone and went while the answer was held. Both are checked, since a page removed
    // after the answer would leave the case untested.
    QVERIFY(!weak);
    QVERIFY(goneWhileWaiting);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM chat_messages")).toInt(), 1);
    // The row is in the local table although the page that sent it no longer existed when the
    // answer arrived, so the storing must not depend on the page.
    const QList<ReceiveMessage> rows = ReceiveMessage::getMessages(pageOwn, 1, 10);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().content, QStringLiteral("我先走了"));
}

void tst_ChatPage::receivedThroughTheSocket()
{
    storeChat("1", pagePartner, pageOwn, "2016-03-24 11:00:00", "早", 1);
    // The port is chosen by the sandbox and returned, with 0 for a failed start; the client learns
    // it through the setting before it connects.
    const quint16 port = f->sandbox.server().startChat(0);
    QVERIFY(port != 0);
    Kit::Settings::instance().setValue(QStringLiteral("chatSocketPort"), port);
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    QCOMPARE(page->cellFrames.size(), 2);
    SingleSocketInstance::sharedInstance().socketConnectHost();
    // The first heartbeat shows that the client's connection is up and in use. A message pushed
    // earlier might find no connection for the account.
    QVERIFY(TestSupport::waitFor([&] {
        return f->sandbox.server().chatState().contains("\"heartbeats\":1");
    }));
    // The account names whose connection gets the frame, the receiver is part of the message;
    // keeping them apart allows a message for somebody else on this page's connection. A push the
    // sandbox turns down fills the text, which fails the check inside the lambda but does not end
    // the test.
    const auto push = [&](const QString &mid, const QString &receiver) {
        QString refused;
        const QJsonObject ask{{QStringLiteral("account"), pageOwn},   {QStringLiteral("sender"), pagePartner},
                              {QStringLiteral("receiver"), receiver}, {QStringLiteral("mid"), mid},
                              {QStringLiteral("content"), QStringLiteral("到了吗")},
                              {QStringLiteral("timestamp"), QStringLiteral("1458792000000")}};
        f->sandbox.server().pushChat(QJsonDocument(ask).toJson(), &refused);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    };
    // For another account: marked read, no bubble.
    push(QStringLiteral("900"), QStringLiteral("4242"));
    // Stored with read mark 1 although it is not for this page. Waiting for that mark also makes
    // the next check meaningful: the message has been handled by then and still brought no bubble.
    QVERIFY(TestSupport::waitFor([] {
        const QList<ReceiveMessage> rows = ReceiveMessage::getMessages(QStringLiteral("4242"), 1, 10);
        return rows.size() == 1 && rows.first().isread == 1;
    }));
    QCOMPARE(page->cellFrames.size(), 2);
    // For the page's own account: a partner bubble at the end, read at once.
    push(QStringLiteral("901"), pageOwn);
    QVERIFY(TestSupport::waitFor([&] { return page->cellFrames.size() == 3; }));
    const ChartCellFrame &row = page->cellFrames.last();
    QCOMPARE(row.message().msgID, QStringLiteral("901"));
    QCOMPARE(row.message().messageType, int(ChartMessage::Partner));
    QCOMPARE(row.message().time, QStringLiteral("今天 12:00"));
    // An hour after the 11:00 message before it: labelled.
    QVERIFY(!row.timeF().isEmpty());
    QCOMPARE(ReceiveMessage::getUnreadMessage(pageOwn), 0);
}

void tst_ChatPage::partnerRequestFailingLeavesSendingWorking()
{
    storeChat("1", pagePartner, pageOwn, "2016-03-24 11:00:00", "早");
    Fault fault;
    fault.service = QStringLiteral("LoginService");
    fault.method = QStringLiteral("SellerMain");
    fault.action = QStringLiteral("get_seller_chatinfo");
    fault.mode = Fault::Mode::Code;
    fault.code = QStringLiteral("9999");
    fault.message = QStringLiteral("服务繁忙");
    f->sandbox.server().addFault(fault);
    Chat *page = open();
    // There is no title to wait for when the request is refused, so the test waits for the traffic
    // to settle.
    QVERIFY(f->quiet());
    QCOMPARE(page->titleText(), QString());
    QVERIFY(!page->hasRowList());
    QVERIFY(page->cellFrames.isEmpty());
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 0);
    // Nothing was marked read.
    QCOMPARE(ReceiveMessage::getUnreadMessage(pageOwn), 1);

    typeAndReturn(page, QStringLiteral("你好"));
    // The sent message is stored next to the old one and the field is emptied, but no bubble is
    // added while the list has not been loaded.
    QVERIFY(TestSupport::waitFor([] { return chatRowsStored() == 2; }));
    QCOMPARE(page->textField->text(), QString());
    QVERIFY(page->cellFrames.isEmpty());
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_ChatPage::partnerRequestFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_ChatPage::partnerRequestFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    storeChat("1", pagePartner, pageOwn, "2016-03-24 11:00:00", "早");
    // Filled by the act step and read by the later steps through the captured reference. It is
    // guarded, so the success check can be asked while there is no page.
    QPointer<Chat> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("SellerMain");
    step.action = QStringLiteral("get_seller_chatinfo");
    step.act = [&] { page = open(); };
    // The retry asks again on the same page instead of opening a second one, so the page has to
    // recover from its own failed request.
    step.retry = [&] { page->loadICON(); };
    // Two rows are the stored message and the greeting. A failed attempt that left rows behind
    // would make the retry end with more than two.
    step.succeeded = [&] { return page && page->titleText() == pagePartnerName && page->cellFrames.size() == 2; };
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The page stayed usable: the text field takes text.
    AccountPageFixture::typeInto(page->textField, QStringLiteral("ok"));
    QCOMPARE(page->textField->text(), QStringLiteral("ok"));
}

void tst_ChatPage::backAndFreeingLeaveTheChatClient()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    QPointer<Chat> page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    // The cast turns the page into the delegate part of the object, which can lie at another
    // address than the page itself.
    QCOMPARE(client.delegate(), static_cast<SocketStateDeletegate *>(page.data()));
    int notices = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("forshowPushNotice"), [&](const Kit::Notification &) { ++notices; });
    // The back button lets go of the client and posts its notice at once, while the page is freed
    // later; hence two direct checks and then a wait.
    TestSupport::click(page->backButton);
    QCOMPARE(client.delegate(), nullptr);
    QCOMPARE(notices, 1);
    QVERIFY(TestSupport::waitFor([&] {
        AccountPageFixture::flush();
        return page.isNull();
    }));

    // A page freed without its back button lets go as well.
    QPointer<Chat> second = open();
    QVERIFY(TestSupport::waitFor([&] { return second->titleText() == pagePartnerName; }));
    QCOMPARE(client.delegate(), static_cast<SocketStateDeletegate *>(second.data()));
    // The client keeps a bare pointer, so the destructor must clear it: otherwise the next socket
    // event would call into freed memory.
    delete second.data();
    QCOMPARE(client.delegate(), nullptr);
}

void tst_ChatPage::screenshotOfAConversation()
{
    // The comparison at the end uses 375 and 667 as fixed numbers, so the screen has to have that
    // size.
    QCOMPARE(Kit::Screen::width(), 375.0);
    QCOMPARE(Kit::Screen::height(), 667.0);
    storeChat("1", pagePartner, pageOwn, "2016-03-24 09:30:00", "你好，这款连衣裙还有M码吗？");
    storeChat("2", pageOwn, pagePartner, "2016-03-24 09:31:00", "有的，今天下单明天就能发货");
    // This message comes 91 minutes after the one before, so the picture shows labels at rows 1
    // and 3 and bubbles without one at 2 and 4.
    storeChat("3", pagePartner, pageOwn, "2016-03-24 11:02:00", "好的，已经付款了，麻烦尽快安排，谢谢！");
    storeChat("4", pageOwn, pagePartner, "2016-03-24 11:03:00", "收到");
    Chat *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->titleText() == pagePartnerName; }));
    QVERIFY(f->quiet());
    // Brings the first row to the top without animation, so the picture does not catch the list
    // halfway.
    page->tableView->scrollToRowAtIndexPath({0, 0}, Kit::TableViewScrollPosition::Top, false);
    QVERIFY(TestSupport::runQueued());
    const QString path = TestSupport::screenshot(page, QStringLiteral("chat_page_conversation"));
    QVERIFY(!path.isEmpty());
    const QImage shot(path);
    QVERIFY(!shot.isNull());
    // Multiplied crosswise to compare the proportions without dividing. A picture at double
    // density, 750 by 1334, passes too: both products are 500,250.
    QCOMPARE(shot.width() * 667, shot.height() * 375);
}

MALL_TEST_MAIN(tst_ChatPage)
#include "tst_ChatPage.moc"
