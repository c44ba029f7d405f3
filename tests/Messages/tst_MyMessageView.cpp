// The message centre as a logged-in seller meets it against the sandbox: categories with their
// badges, the customer-service row, a tap on each kind of row, and every request through the
// fault matrix.
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/AppBadge.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/MessageCentreRules.h"
#include "Messages/MyMessageCell.h"
#include "Messages/MyMessageListView.h"
#include "Messages/MyMessageView.h"
#include "Platform/PushClient.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QUrlQuery>
#include <QtTest>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

void storePush(const QString &id, int type, bool read, const QString &account = QStringLiteral("1001"))
{
    MessageBaseInfo r;
    r.messgeID = id;
    r.account = account;
    r.type = type;
    r.title = QStringLiteral("推送 ") + id;
    r.timestamp = QStringLiteral("2026-12-01 10:00:00");
    r.isread = read ? 1 : 0;
    QVERIFY(MessageBaseInfo::saveMessage(r));
}

// The row of a category type (-1: the customer-service row, which has none).
int rowOfType(MyMessageView *page, int type)
{
    for (int i = 0; i < page->DataSource.size(); ++i) {
        const auto &row = page->DataSource.at(i);
        if (type < 0 ? row->type.isNull() : (!row->type.isNull() && MessageCentreRules::typeOf(*row) == type))
            return i;
    }
    return -1;
}

MyMessageCell *cellAt(MyMessageView *page, int row)
{
    return qobject_cast<MyMessageCell *>(page->MainTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
}

// The badge of a row as the user sees it: its number, or "" when hidden.
QString badgeShown(MyMessageView *page, int row)
{
    MyMessageCell *cell = cellAt(page, row);
    return cell && !cell->CountLab->isHidden() ? cell->CountLab->text() : QString();
}

// Unread messages of a category for a seller, as the sandbox counts them before any ReadMsg.
int serverUnread(TestSupport::SandboxFixture &sandbox, const QString &types, qint64 seller)
{
    return sandbox.server()
        .store()
        .value(QStringLiteral("SELECT COUNT(*) FROM messages WHERE (receiver = 0 OR receiver = ?) AND type IN (%1)").arg(types), { seller })
        .toInt();
}

// A refusal of one action of the message service.
Sandbox::Fault messageFault(const QString &action, const QString &message)
{
    Sandbox::Fault fault;
    fault.service = QStringLiteral("IcatMessage");
    fault.action = action;
    fault.mode = Sandbox::Fault::Mode::Code;
    fault.message = message;
    return fault;
}

} // namespace

class tst_MyMessageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void centreWithStoredPushes();
    void badgeFollowsTheRowUnderReuse_data();
    void badgeFollowsTheRowUnderReuse();
    void tapOnARow_data();
    void tapOnARow();
    void onlyWebCategoryLinksOpen_data();
    void onlyWebCategoryLinksOpen();
    void pullDownKeepsRowsOnARefusal();
    void listSurvivesFaults_data() { FaultMatrix::addRows(); }
    void listSurvivesFaults();
    void readMsgSurvivesFaults_data() { FaultMatrix::addRows(); }
    void readMsgSurvivesFaults();

private:
    MyMessageView *openCentre();
    std::unique_ptr<MessagesFixture> f;
    QObject m_observer;
    int m_recounts = 0;
};

void tst_MyMessageView::init()
{
    f = std::make_unique<MessagesFixture>();
    m_recounts = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(&m_observer, QStringLiteral("forshowPushNotice"),
                                                         [this](const Kit::Notification &) { ++m_recounts; });
}

void tst_MyMessageView::cleanup()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    f.reset();
}

MyMessageView *tst_MyMessageView::openCentre()
{
    auto *page = new MyMessageView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    if (!TestSupport::waitFor([page] { return !page->DataSource.isEmpty(); }) || !f->quiet())
        return nullptr;
    return page;
}

void tst_MyMessageView::centreWithStoredPushes()
{
    storePush("p1", 1, false);
    storePush("p2", 1, false);
    storePush("p3", 3, false);
    storePush("p4", 2, true);
    storePush("p5", 4, false); // an order push: not the system row's
    storePush("p6", 1, false, QStringLiteral("1002")); // another seller's
    Kit::defaults().setObject(4, QStringLiteral("LiXianCount"));
    ReceiveMessage chat;
    chat.messageId = QStringLiteral("c1");
    chat.sender = QStringLiteral("kf-service-1");
    chat.receiver = QStringLiteral("1001");
    chat.content = QStringLiteral("您好，有什么可以帮您");
    chat.time = QStringLiteral("2026-12-01 10:00:00");
    QVERIFY(ReceiveMessage::save(chat));

    MyMessageView *page = openCentre();
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("消息中心"));
    QCOMPARE(page->DataSource.size(), 4);
    QCOMPARE(rowOfType(page, 3), 0);
    QCOMPARE(rowOfType(page, 4), 1);
    QCOMPARE(rowOfType(page, 5), 2);
    QCOMPARE(rowOfType(page, -1), 3);
    // The system row: the seller's three unread stored pushes, whatever the server counts.
    QVERIFY(serverUnread(f->sandbox, "1,2,3", 1001) != 3);
    QCOMPARE(cellAt(page, 0)->TitleLab->text(), QStringLiteral("系统消息"));
    QCOMPARE(badgeShown(page, 0), QStringLiteral("3"));
    QCOMPARE(badgeShown(page, 1), QString::number(serverUnread(f->sandbox, "4", 1001)));
    QCOMPARE(cellAt(page, 2)->TitleLab->text(), QStringLiteral("账户消息"));
    QVERIFY(!cellAt(page, 1)->DesLab->text().isEmpty());
    // The customer-service row: the edition's name, the latest chat and the chat count.
    MyMessageCell *service = cellAt(page, 3);
    QCOMPARE(service->TitleLab->text(), MessageCentreRules::serviceName(Kit::Bundle::edition()));
    QVERIFY(service->TitleLab->text().endsWith(QStringLiteral("客服")));
    QCOMPARE(service->DesLab->text(), QStringLiteral("您好，有什么可以帮您"));
    QCOMPARE(service->TimeLab->text(), QStringLiteral("2026-12-01 10:00:00"));
    QCOMPARE(badgeShown(page, 3), QStringLiteral("4"));
    QVERIFY(!service->IconIMG->image().isNull());
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0)).height(),
             Kit::Screen::width() / 5.29);
    TestSupport::screenshot(page, QStringLiteral("message-centre"));
}

void tst_MyMessageView::badgeFollowsTheRowUnderReuse_data()
{
    QTest::addColumn<QVariantList>("counts");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("badge, none, badge") << QVariantList { 3, 0, 12 } << QStringList { "3", "", "12" };
    QTest::newRow("none, badge") << QVariantList { QVariant(), 1 } << QStringList { "", "1" };
    QTest::newRow("text count, negative") << QVariantList { QStringLiteral("2"), -1 } << QStringList { "2", "" };
}

void tst_MyMessageView::badgeFollowsTheRowUnderReuse()
{
    QFETCH(QVariantList, counts);
    QFETCH(QStringList, shown);
    MyMessageCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    for (int i = 0; i < counts.size(); ++i) {
        MyMessageModel row;
        row.mcount = counts.at(i);
        cell.FillCellWithModle(row);
        QCOMPARE(cell.CountLab->isHidden() ? QString() : cell.CountLab->text(), shown.at(i));
    }
}

void tst_MyMessageView::tapOnARow_data()
{
    QTest::addColumn<int>("type"); // -1: the customer-service row
    QTest::addColumn<bool>("refuseRead");
    QTest::addColumn<QString>("opens"); // the title of the category page, or "" for none
    QTest::addColumn<QString>("toast");
    QTest::newRow("system opens at once") << 3 << false << "系统消息" << QString();
    QTest::newRow("order after ReadMsg") << 4 << false << "订单消息" << QString();
    QTest::newRow("account after ReadMsg") << 5 << false << "账户消息" << QString();
    QTest::newRow("order with ReadMsg refused") << 4 << true << QString() << QString();
    // The chat is not logged in: the customer-service opener says so.
    QTest::newRow("customer service") << -1 << false << QString() << "客服忙，请稍候再试";
}

void tst_MyMessageView::tapOnARow()
{
    QFETCH(int, type);
    QFETCH(bool, refuseRead);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    storePush("p1", 1, false);
    storePush("p2", 4, false);
    storePush("p3", 1, false, QStringLiteral("1002"));
    Kit::AppBadge::setApplicationIconBadgeNumber(5);
    Platform::PushClient::instance().setBadge(5);
    if (refuseRead)
        f->sandbox.server().addFault(messageFault(QStringLiteral("ReadMsg"), QStringLiteral("稍后再试")));
    MyMessageView *page = openCentre();
    QVERIFY(page);
    const int row = rowOfType(page, type);
    QVERIFY(row >= 0);
    QVERIFY(!badgeShown(page, 0).isEmpty());
    m_recounts = 0;

    TestSupport::click(cellAt(page, row));
    QVERIFY(f->quiet());
    // Every tap marks the seller's stored pushes read and clears both badges; the messages stay,
    // and other sellers' stay unread.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(QStringLiteral("1001")), 0);
    QCOMPARE(MessageBaseInfo::getMessageByID(QStringLiteral("p1"))->isread, 1);
    QCOMPARE(MessageBaseInfo::getMessageByID(QStringLiteral("p2"))->isread, 1);
    QCOMPARE(MessageBaseInfo::getMessageByID(QStringLiteral("p3"))->isread, 0);
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(QStringLiteral("1002")), 1);
    QCOMPARE(Kit::AppBadge::applicationIconBadgeNumber(), 0);
    QCOMPARE(Platform::PushClient::instance().badge(), 0);
    QCOMPARE(m_recounts, 1);
    QCOMPARE(badgeShown(page, row), QString());
    QVERIFY(page->MainTableView->indexPathForSelectedRow().row < 0);

    const QList<MyMessageListView *> lists = f->pages<MyMessageListView>();
    if (opens.isEmpty()) {
        QVERIFY(lists.isEmpty());
    } else {
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.first()->Titile, opens);
        QCOMPARE(lists.first()->LinkUrl, page->DataSource.at(row)->link_url);
        QVERIFY(QUrl(lists.first()->LinkUrl).path().endsWith(QStringLiteral(".html")));
        // The page of this account's messages.
        QCOMPARE(QUrlQuery(QUrl(lists.first()->LinkUrl)).queryItemValue(QStringLiteral("uid")).section(u'.', 0, 0),
                 QStringLiteral("1001"));
    }
    QCOMPARE(Kit::Toast::lastText(), toast.isEmpty() ? Kit::Toast::lastText() : toast);
    if (refuseRead)
        QVERIFY(Kit::Toast::lastText() != u"稍后再试");

    // A category read on the server counts 0 at the next load; one that was not keeps its count.
    if (type == 4 || type == 5) {
        page->GetData();
        QVERIFY(f->quiet());
        const int reloaded = rowOfType(page, type);
        QCOMPARE(badgeShown(page, reloaded).isEmpty(), !refuseRead);
    }
}

void tst_MyMessageView::onlyWebCategoryLinksOpen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("system, web page") << 3 << "{base}/msg_system.html" << true;
    QTest::newRow("system, local file") << 3 << "file:///etc/hostname" << false;
    QTest::newRow("system, data") << 3 << "data:text/html,x" << false;
    QTest::newRow("system, script") << 3 << "javascript:alert(document.cookie)" << false;
    QTest::newRow("system, relative path") << 3 << "msg_system.html" << false;
    QTest::newRow("account after ReadMsg, local file") << 5 << "file:///etc/hostname" << false;
}

// A category's link opens its page only as a web address of the mall.
void tst_MyMessageView::onlyWebCategoryLinksOpen()
{
    QFETCH(int, type);
    QFETCH(QString, link);
    QFETCH(bool, opens);
    link.replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    f->sandbox.server().store().exec(QStringLiteral("UPDATE message_categories SET link_url = ? WHERE type = ?"),
                                     { link, type });
    MyMessageView *page = openCentre();
    QVERIFY(page);
    const int row = rowOfType(page, type);
    QVERIFY(row >= 0);
    // A web page of the mall names the account whose messages it lists; anything else is as set.
    const QString expected = opens ? link + QStringLiteral("?uid=") + Sandbox::Handlers::messagePageKey(f->sandbox.server().store(), 1001)
                                   : link;
    QCOMPARE(page->DataSource.at(row)->link_url, expected);
    const qint64 before = f->pageRequests();
    TestSupport::click(cellAt(page, row));
    QVERIFY(f->quiet());
    // The account row still tells the server it was read.
    QCOMPARE(f->pageRequests() > before, type == 5);
    const QList<MyMessageListView *> lists = f->pages<MyMessageListView>();
    QCOMPARE(lists.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(lists.first()->LinkUrl, expected);
}

void tst_MyMessageView::pullDownKeepsRowsOnARefusal()
{
    MyMessageView *page = openCentre();
    QVERIFY(page);
    const int rows = int(page->DataSource.size());
    f->sandbox.server().addFault(messageFault(QStringLiteral("GetMessageList"), QStringLiteral("列表暂不可用")));
    page->GetData();
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"列表暂不可用"; }));
    QVERIFY(f->quiet());
    QCOMPARE(page->DataSource.size(), rows);
    QCOMPARE(page->MainTableView->numberOfRowsInSection(0), rows);
}

void tst_MyMessageView::listSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    MyMessageView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("IcatMessage");
    step.action = QStringLiteral("GetMessageList");
    step.act = [&] {
        page = new MyMessageView(Kit::Screen::bounds(), 1);
        page->present(f->root());
    };
    step.retry = [&] { page->GetData(); };
    step.succeeded = [&] { return page && !page->DataSource.isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_MyMessageView::readMsgSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    MyMessageView *page = openCentre();
    QVERIFY(page);
    const int row = rowOfType(page, 5);
    QVERIFY(row >= 0);
    FaultStep step;
    step.service = QStringLiteral("IcatMessage");
    step.action = QStringLiteral("ReadMsg");
    // A refused ReadMsg opens nothing and says nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { TestSupport::click(cellAt(page, row)); };
    step.succeeded = [&] { return !f->pages<MyMessageListView>().isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyMessageView)
#include "tst_MyMessageView.moc"
