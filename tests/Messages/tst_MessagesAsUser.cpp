#include "../App/StartUpFixture.h"

#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/CustomServiceNavigation.h"
#include "Common/Community/ShareMethod.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageCentreRules.h"
#include "Messages/MyMessageCell.h"
#include "Messages/MyMessageView.h"
#include "Messages/ReceiveMessage.h"
#include "Platform/IMConversationView.h"
#include "TestMain.h"
#include "Waiting.h"
#include "Common/Models/MineInfo.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// A new user of the running application: pushes become stored unread messages and raise the
// tab bar's dot, becoming active fetches what was missed once, and the customer-service chat
// counts, clears and returns to where it was opened.
class tst_MessagesAsUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aDeliveredPushRaisesTheDot();
    void becomingActiveFetchesWhatWasMissedOnce();
    void messagesReadInTheCentreStayReadAfterReturning();
    void theChatCountsClearsAndReturns();
};

namespace {

// POST /sandbox/push for a seller; the payload's JSON text.
QByteArray sandboxPush(StartUpFixture &app, qint64 seller, int type, const QString &title)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(app.sandbox().servicesUrl() + QStringLiteral("sandbox/push")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply *reply = manager.post(
        request, QJsonDocument(QJsonObject { { "seller", seller }, { "type", type }, { "title", title } })
                     .toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

QString msgId(const QByteArray &payload)
{
    return QJsonDocument::fromJson(payload).object().value("extras").toObject().value("Msg_id").toString();
}

QString seller()
{
    return Singleton::shareInstance()->sellerIdText();
}

// Home and back: the activation's fetch of the newest messages runs to its end.
void fetchOnBecomingActive(StartUpFixture &app)
{
    const int before = app.requestsFor("GetMessageInfo");
    app.window().pressHome();
    app.window().pressHome();
    QVERIFY(TestSupport::waitFor([&] { return app.requestsFor("GetMessageInfo") > before; }));
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    QVERIFY(TestSupport::roundTrip() && TestSupport::runQueued());
}

int storedCount()
{
    int n = 0;
    for (int type = 1; type <= 5; ++type)
        n += MessageBaseInfo::getMessages(seller(), type, 1, 1000).size();
    return n;
}

} // namespace

void tst_MessagesAsUser::aDeliveredPushRaisesTheDot()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // Let the first activation's fetch end, so that only the push adds.
    fetchOnBecomingActive(app);
    MessageBaseInfo::setMessageRead(seller(), 1);
    ReceiveMessage::setAllMessageRead(seller());
    Kit::defaults().setObject(0, "LiXianCount");
    app.root().showPushNoticelab();
    QVERIFY(app.root().noticelabel);
    QVERIFY(app.root().noticelabel->isHidden());

    const QByteArray payload = sandboxPush(app, seller().toLongLong(), 2, QStringLiteral("平台通知：新功能上线"));
    const QString id = msgId(payload);
    QVERIFY(!id.isEmpty());
    QString error;
    QVERIFY2(app.push().deliverPayload(payload, &error), qPrintable(error));
    QVERIFY(TestSupport::waitFor([&] { return MessageBaseInfo::hasMessage(id); }));
    const auto stored = MessageBaseInfo::getMessageByID(id);
    QCOMPARE(stored->account, seller());
    QCOMPARE(stored->isread, 0);
    QCOMPARE(stored->title, QStringLiteral("平台通知：新功能上线"));
    QVERIFY(TestSupport::waitFor([&] { return !app.root().noticelabel->isHidden(); }));
    TestSupport::screenshot(&app.window(), "push-dot");
}

void tst_MessagesAsUser::becomingActiveFetchesWhatWasMissedOnce()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    fetchOnBecomingActive(app);
    const int before = storedCount();
    // Two messages whose pushes never arrived.
    const QString a = msgId(sandboxPush(app, seller().toLongLong(), 4, QStringLiteral("订单已发货")));
    const QString b = msgId(sandboxPush(app, 0, 1, QStringLiteral("营销学院开课")));
    fetchOnBecomingActive(app);
    QVERIFY(MessageBaseInfo::hasMessage(a) && MessageBaseInfo::hasMessage(b));
    QCOMPARE(storedCount(), before + 2);
    QVERIFY(MessageBaseInfo::getMessageByID(a)->setMessageRead());

    // Again: the same batch comes, nothing is stored twice, the read flag stays.
    fetchOnBecomingActive(app);
    QCOMPARE(storedCount(), before + 2);
    QCOMPARE(MessageBaseInfo::getMessageByID(a)->isread, 1);
    QCOMPARE(MessageBaseInfo::getMessageByID(b)->isread, 0);
}

void tst_MessagesAsUser::messagesReadInTheCentreStayReadAfterReturning()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    fetchOnBecomingActive(app);
    sandboxPush(app, seller().toLongLong(), 1, QStringLiteral("营销学院开课"));
    sandboxPush(app, seller().toLongLong(), 3, QStringLiteral("新品上架"));
    fetchOnBecomingActive(app);
    const int stored = storedCount();
    QVERIFY(stored >= 2);
    QVERIFY(MessageBaseInfo::getAllUnreadMessageCount(seller()) >= 2);

    auto *centre = new MyMessageView(Kit::Screen::bounds(), 1);
    centre->present(ShareMethod::getRootView());
    QVERIFY(TestSupport::waitFor([centre] { return !centre->DataSource.isEmpty(); }));
    int systemRow = -1;
    for (int i = 0; i < centre->DataSource.size(); ++i)
        if (!centre->DataSource.at(i)->type.isNull() && MessageCentreRules::typeOf(*centre->DataSource.at(i)) == 3)
            systemRow = i;
    QVERIFY(systemRow >= 0);
    TestSupport::click(centre->MainTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(systemRow, 0)));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(seller()), 0);

    // Back in the application the newest messages come again: the same ones, still read, no dot.
    fetchOnBecomingActive(app);
    QCOMPARE(storedCount(), stored);
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(seller()), 0);
    ReceiveMessage::setAllMessageRead(seller());
    Kit::defaults().setObject(0, "LiXianCount");
    app.root().showPushNoticelab();
    QVERIFY(app.root().noticelabel);
    QVERIFY(app.root().noticelabel->isHidden());
}

void tst_MessagesAsUser::theChatCountsClearsAndReturns()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    QVERIFY(TestSupport::waitFor([] { return Kit::defaults().integerForKey("KeFuStats") == 1; }));
    ReceiveMessage waiting;
    waiting.messageId = "offline-1";
    waiting.sender = "kf-service-1";
    waiting.receiver = seller();
    waiting.content = QStringLiteral("您的问题已处理");
    waiting.time = "2016-03-01 10:00:00";
    QVERIFY(ReceiveMessage::save(waiting));

    // The service writes while the user is elsewhere.
    const auto info = Singleton::shareInstance()->sellerInfo;
    QVERIFY(info);
    const QString conversation = app.im().conversationIdWithPerson({ info->ClientServerAccout, info->groupId });
    app.im().receiveMessage(conversation, QStringLiteral("您好，有新的回复"));
    QVERIFY(TestSupport::waitFor([] { return Kit::defaults().integerForKey("LiXianCount") == 1; }));

    auto *entry = ShareView::open<CustomServiceNavigation>(Kit::Screen::bounds(), qint64(1));
    TestSupport::click(entry->rows().first()->findChildren<Kit::Label *>().first());
    QVERIFY(TestSupport::waitFor([&] { return app.topPage<BaiChuanViewController>() != nullptr; }));
    QCOMPARE(Kit::defaults().integerForKey("LiXianCount"), 0);
    QCOMPARE(ReceiveMessage::getUnreadMessage(seller()), 0);
    QPointer<Platform::IMConversationView> page = BaiChuanKeFu::sharedInstance().alreadyController();
    QVERIFY(page);
    QVERIFY(TestSupport::waitFor([&] { return page->messageCount() >= 1; }));
    TestSupport::screenshot(&app.window(), "kefu-conversation-in-app");

    // Leaving the conversation returns to the entry page.
    QPointer<BaiChuanViewController> chat = app.topPage<BaiChuanViewController>();
    TestSupport::click(page->topView()->findChild<Kit::Button *>("VCBack"));
    QVERIFY(TestSupport::waitFor([&] { return chat.isNull() && page.isNull(); }));
    QCOMPARE(app.topPage<CustomServiceNavigation>(), entry);
    QVERIFY(!app.topPage<BaiChuanViewController>());
}

MALL_TEST_MAIN(tst_MessagesAsUser)
#include "tst_MessagesAsUser.moc"
