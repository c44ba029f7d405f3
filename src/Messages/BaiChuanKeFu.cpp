#include "Messages/BaiChuanKeFu.h"

#include "Kit/NotificationCenter.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Platform/IMClient.h"

#include <QPointer>

BaiChuanKeFu &BaiChuanKeFu::sharedInstance()
{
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
    const QString key
        = Kit::Settings::instance().editionValue(QStringLiteral("imAppKey")).toString();
    const Platform::IMError error = Platform::IMClient::sharedInstance().syncInit(key);
    return !error.isError() || error.code == Platform::IMClient::AlreadyStarted;
}

void BaiChuanKeFu::exampleLoginWithUserID(const QString &userId, const QString &password,
                                          QObject *context, std::function<void()> success,
                                          std::function<void(const QString &)> failed)
{
    Platform::IMClient &client = Platform::IMClient::sharedInstance();
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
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
    client.setFetchLoginInfoBlock([userId, password](Platform::IMClient::LoginInfoCompletion done) {
        done(true, userId, password, QStringLiteral("NM-") + userId, {});
    });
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
        defaults.setObject(defaults.integerForKey(QStringLiteral("LiXianCount")) + 1,
                           QStringLiteral("LiXianCount"));
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("forshowPushNotice"));
    });
}
