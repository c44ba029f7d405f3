/*
 * Connects the application to the instant-messaging client: it starts the client, logs in and out,
 * counts new messages and puts conversation pages on screen. Opening a conversation runs from a
 * person to a conversation id to a page, which gets a top bar and is laid over a host view.
 * m_alreadyController and m_chatPage remember the latest opening, and VCBack() uses them to undo
 * it. Both are QPointers, so a page destroyed elsewhere reads as null here.
 */
#include "Messages/BaiChuanKeFu.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/SuperVC.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanChatView.h"
#include "Messages/BaiChuanViewModel.h"
#include "Messages/MessageTimeRules.h"
#include "Platform/IMClient.h"
#include "Platform/IMConversationListView.h"
#include "Platform/IMConversationView.h"

BaiChuanKeFu &BaiChuanKeFu::sharedInstance()
{
    // Created at the first call and never deleted, so the `this` held by top bar buttons stays
    // valid until the process ends.
    static BaiChuanKeFu *instance = new BaiChuanKeFu;
    return *instance;
}

Platform::IMClient *BaiChuanKeFu::ywIMKit() const
{
    return &Platform::IMClient::sharedInstance();
}

bool BaiChuanKeFu::exampleInit()
{
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("LiXianCount"));
    Platform::IMClient &client = Platform::IMClient::sharedInstance();
    client.setEnvironment(kStandardEnvironment);
    const QString key
        = Kit::Settings::instance().editionValue(QStringLiteral("imAppKey")).toString();
    const Platform::IMError error = client.syncInit(key);
    // A second call therefore still returns true, although it has set the stored count back to 0.
    return !error.isError() || error.code == Platform::IMClient::AlreadyStarted;
}

void BaiChuanKeFu::exampleLoginWithUserID(const QString &userId, const QString &password,
                                          QObject *context, std::function<void()> success,
                                          std::function<void(const QString &)> failed)
{
    Platform::IMClient &client = Platform::IMClient::sharedInstance();
    QPointer<QObject> guard(context);
    // Remembers whether a context was given at all: a null guard later means either "none given",
    // where success still runs, or "destroyed meanwhile", where it must not.
    const bool hadContext = context != nullptr;
    // The same user needs no new login. Success is queued rather than called here, so the caller
    // has returned before its callback runs, as with a real login.
    if (client.isCurrentLogined() && client.loginUserId() == userId) {
        QMetaObject::invokeMethod(
            this,
            [guard, hadContext, success] {
                if ((!hadContext || guard) && success)
                    success();
            },
            Qt::QueuedConnection);
        return;
    }
    // The credentials must be in place before asyncLogin starts. They are captured by value
    // because the block can outlive this call; user "u7" is passed on with the name "NM-u7".
    client.setFetchLoginInfoBlock([userId, password](Platform::IMClient::LoginInfoCompletion done) {
        done(true, userId, password, QStringLiteral("NM-") + userId, {});
    });
    // Either callback may be empty and is tested first, since calling an empty std::function
    // throws.
    client.asyncLogin(context, [success, failed](const Platform::IMError &error) {
        if (!error.isError()) {
            if (success)
                success();
        } else if (failed) {
            failed(error.description);
        }
    });
}

void BaiChuanKeFu::exampleLogout()
{
    Platform::IMClient::sharedInstance().asyncLogout();
}

void BaiChuanKeFu::exampleListenNewMessage()
{
    Platform::IMClient::sharedInstance().setOnNewMessage([](const Platform::IMMessage &) {
        Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
        // Stored before the notification goes out, so that an observer reading the count finds the
        // new value: with 2 stored, it reads 3.
        defaults.setObject(defaults.integerForKey(QStringLiteral("LiXianCount")) + 1,
                           QStringLiteral("LiXianCount"));
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("forshowPushNotice"));
    });
}

// Builds a bar without a parent, which the callers hand to the conversation page. Both colours
// share the back button and so the same way out through VCBack().
QWidget *BaiChuanKeFu::makeTopView(bool red)
{
    const double W = Kit::Screen::bounds().width();
    auto *top = new Kit::View(QRectF(0, 0, W, 64));
    top->setBackgroundColor(red ? QColor::fromRgbF(1.0, 61 / 255.0, 0) : QColor(Qt::white));
    auto *back = new Kit::Button(QRectF(5, 25, 30, 30), top);
    back->setObjectName(QStringLiteral("VCBack"));
    back->setBackgroundColor(Qt::transparent);
    back->setTitleColor(Qt::black);
    back->setImage(QStringLiteral("ic_menu_back"));
    back->addTarget(this, [this] { VCBack(); });
    // The title takes the middle half of the bar: for W = 400 it runs from x = 100 to x = 300,
    // clear of the back button, which ends at 35.
    auto *title = new Kit::Label(QRectF(W * 0.25, 30, W * 0.5, 20), top);
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(Qt::transparent);
    if (red) {
        QFont font(QStringLiteral("Helvetica"));
        font.setBold(true);
        font.setPixelSize(17);
        title->setFont(font);
        title->setTextColor(Qt::white);
    } else {
        title->setFont(Kit::systemFont(15));
        title->setTextColor(Qt::black);
    }
    title->setText(QStringLiteral("客服"));
    return top;
}

// Covers the whole screen with the page inside `over`, or inside the root view when `over` is
// null. Raising it last puts it above the siblings already in that host.
void BaiChuanKeFu::present(Platform::IMConversationView *page, Kit::View *over)
{
    Kit::View *host = over ? over : ShareMethod::getRootView();
    page->setFrame(Kit::Screen::bounds());
    if (host)
        host->addSubview(page);
    page->show();
    page->raise();
}

void BaiChuanKeFu::openKeFu(const QString &userId, const QString &kefuId, QObject *page)
{
    // Neither id is used: the account and its group come from the seller information held by the
    // singleton.
    Q_UNUSED(userId)
    Q_UNUSED(kefuId)
    Platform::IMPerson person;
    // Without seller information the person keeps its default fields, and the lookup below decides
    // whether there is a conversation.
    if (const auto seller = Singleton::shareInstance()->sellerInfo) {
        person.personId = seller->ClientServerAccout;
        person.groupId = seller->groupId;
    }
    Platform::IMClient &client = Platform::IMClient::sharedInstance();
    const QString conversation = client.conversationIdWithPerson(person);
    Platform::IMConversationView *view
        = conversation.isEmpty() ? nullptr : client.makeConversationView(conversation);
    // Set before the null check, so that a failed opening also forgets the page of the previous
    // one.
    m_alreadyController = view;
    m_chatPage = page;
    if (!view) {
        Kit::Toast::show(QStringLiteral("客服忙,请稍等片刻"));
        return;
    }
    view->setCustomTopView(makeTopView(false));
    // Laid over the chat page (itself over the root view), so that it goes when that goes.
    present(view, qobject_cast<Kit::View *>(page));
}

void BaiChuanKeFu::VCBack()
{
    // The page may already have been destroyed with its host; the QPointer is then null and only
    // the chat page is left to close.
    if (m_alreadyController) {
        m_alreadyController->hide();
        m_alreadyController->removeFromSuperview();
    }
    m_alreadyController = nullptr;
    // The chat page beneath is empty: the way back leaves it with the conversation.
    if (auto *chat = qobject_cast<SuperVC *>(m_chatPage.data()))
        chat->dismissViewControllerAnimated(true);
    // Cleared so that a later VCBack() cannot dismiss the same chat page again.
    m_chatPage = nullptr;
}

void BaiChuanKeFu::openEServiceConversationWithPersonId(const QString &personId, Kit::View *from)
{
    // The empty group makes this a lookup by person id alone.
    exampleOpenConversationViewControllerWithPerson(
        exampleFetchEServicePersonWithPersonId(personId, QString()), from);
}

Platform::IMPerson BaiChuanKeFu::exampleFetchEServicePersonWithPersonId(const QString &personId,
                                                                        const QString &groupId) const
{
    return Platform::IMPerson { personId, groupId };
}

void BaiChuanKeFu::exampleOpenConversationViewControllerWithPerson(
    const Platform::IMPerson &person, Kit::View *from)
{
    exampleOpenConversationViewControllerWithConversation(
        Platform::IMClient::sharedInstance().conversationIdWithPerson(person), from);
}

// The last step of the red bar's openings. An empty id or a page that cannot be made ends it
// silently, where openKeFu() shows a toast.
void BaiChuanKeFu::exampleOpenConversationViewControllerWithConversation(
    const QString &conversationId, Kit::View *from)
{
    Platform::IMConversationView *view
        = conversationId.isEmpty()
        ? nullptr
        : Platform::IMClient::sharedInstance().makeConversationView(conversationId);
    m_alreadyController = view;
    // No chat page lies beneath this opening. A page left over from openKeFu() would otherwise be
    // dismissed by the back button too.
    m_chatPage = nullptr;
    if (!view)
        return;
    view->setCustomTopView(makeTopView(true));
    present(view, from);
}

Platform::IMConversationListView *BaiChuanKeFu::exampleMakeConversationListControllerWithSelectItemBlock(
    std::function<void(const QString &)> block)
{
    // The block is moved into the list view, which is returned without being placed or shown; that
    // is left to the caller.
    return new Platform::IMConversationListView(&Platform::IMClient::sharedInstance(),
                                                std::move(block));
}

void BaiChuanKeFu::exampleSendCustomMessageWithConversationController(
    Platform::IMConversationView *page)
{
    if (!page)
        return;
    // The greeting is the same text that the socket chat page shows as its closing row.
    Platform::IMClient::sharedInstance().asyncSendCustomMessage(
        page->conversationId(), greetingText(), QStringLiteral("您收到一个招呼"));
}

void BaiChuanKeFu::exampleShowCustomMessageWithConversationController(
    Platform::IMConversationView *page)
{
    if (!page)
        return;
    // Called for a message's bubble with the widget to put it in. Ordinary messages get null, so
    // only custom ones are drawn by BaiChuanChatView; the parent passed on owns the new bubble.
    page->setBubbleFactory([](const Platform::IMMessage &message, QWidget *parent) -> QWidget * {
        if (!message.isCustom)
            return nullptr;
        return new BaiChuanChatView(BaiChuanViewModel(message), parent);
    });
}

QString BaiChuanKeFu::greetingText()
{
    // The settings are read at each call, so the text follows the edition's current service name
    // and group.
    const Kit::Settings &settings = Kit::Settings::instance();
    return QStringLiteral("您好！") + settings.editionValue(QStringLiteral("kfServiceName")).toString()
        + QStringLiteral("会竭尽全力为您解答：产品、营销、订单、货源、售后等问题的咨询。如果是关于实名认证、"
                         "提现、红包、积分、私房钱等新手问题，请加官方QQ群:")
        + settings.editionValue(QStringLiteral("kfQQGroup")).toString()
        + QStringLiteral(",我们有专业客服为您解答。");
}

QString BaiChuanKeFu::stringFromInterval(const QString &milliseconds)
{
    return MessageTimeRules::stringFromInterval(milliseconds);
}
