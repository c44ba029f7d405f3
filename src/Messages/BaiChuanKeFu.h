#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "Platform/IMConversationView.h"

namespace Platform {
class IMClient;
class IMConversationListView;
struct IMError;
struct IMPerson;
}
namespace Kit {
class View;
}
class QWidget;

// The customer-service chat glue: one object per process over the instant-messaging client.
class BaiChuanKeFu : public QObject
{
    Q_OBJECT

public:
    static BaiChuanKeFu &sharedInstance();

    // Stores "LiXianCount" = 0, sets the client's standard environment (1) and starts the
    // client with the edition's application key (the setting "imAppKey"); NO only when the
    // client reports an error other than "already started".
    bool exampleInit();
    // Logs in with that user id and password; `success` also when the client is logged in already,
    // `failed` with the error (its description is reported) otherwise. Both run on a later turn.
    void exampleLoginWithUserID(const QString &userId, const QString &password, QObject *context,
                                std::function<void()> success,
                                std::function<void(const QString &description)> failed);
    // Logs out without waiting; harmless when nobody is logged in.
    void exampleLogout();
    // Each new chat message adds 1 to "LiXianCount" and posts "forshowPushNotice".
    void exampleListenNewMessage();

    // Opens the conversation with the seller summary's customer-service account
    // (`ClientServerAccout` in the group `groupId`), whatever the arguments say, under the
    // white "客服" top bar, over `page` (the chat page, itself over the root view; the root
    // view when none): the top bar's back button closes both. No conversation: "客服忙,请稍等片刻".
    void openKeFu(const QString &userId, const QString &kefuId, QObject *page);
    // The top bar's back button: takes the conversation away, and the chat page beneath it.
    void VCBack();
    // The conversation page of the latest open (null once it is gone).
    Platform::IMConversationView *alreadyController() const { return m_alreadyController; }

    // The other ways into a conversation: a person (without group) and the red top bar,
    // presented over `from` (the root view when null).
    void openEServiceConversationWithPersonId(const QString &personId, Kit::View *from);
    Platform::IMPerson exampleFetchEServicePersonWithPersonId(const QString &personId,
                                                              const QString &groupId) const;
    void exampleOpenConversationViewControllerWithPerson(const Platform::IMPerson &person,
                                                         Kit::View *from);
    void exampleOpenConversationViewControllerWithConversation(const QString &conversationId,
                                                               Kit::View *from);
    Platform::IMConversationListView *
    exampleMakeConversationListControllerWithSelectItemBlock(
        std::function<void(const QString &conversationId)> block);
    // Sends the edition's greeting as a custom message into the page's conversation.
    void exampleSendCustomMessageWithConversationController(Platform::IMConversationView *page);
    // Draws the page's custom messages with the application's own bubble.
    void exampleShowCustomMessageWithConversationController(Platform::IMConversationView *page);

    // "您好！" + the edition's service name + the help text + the edition's QQ group + the end.
    static QString greetingText();
    // Plain milliseconds since 1970 as "yyyy-MM-dd HH:mm:ss", Beijing time; empty stays empty.
    static QString stringFromInterval(const QString &milliseconds);

    // The client's chat kit.
    Platform::IMClient *ywIMKit() const;

    static constexpr int kStandardEnvironment = 1;

private:
    BaiChuanKeFu() = default;
    // The white (the chat's) or red (the other paths') 64-point top bar with its back button.
    QWidget *makeTopView(bool red);
    void present(Platform::IMConversationView *page, Kit::View *over);

    QPointer<Platform::IMConversationView> m_alreadyController;
    QPointer<QObject> m_chatPage;
};
