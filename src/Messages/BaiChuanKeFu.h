#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Platform {
class IMClient;
struct IMError;
}

// The customer-service chat glue: one object per process over the instant-messaging client.
class BaiChuanKeFu : public QObject
{
    Q_OBJECT

public:
    static BaiChuanKeFu &sharedInstance();

    // Stores "LiXianCount" = 0 and starts the client with the edition's application key (the
    // setting "imAppKey"); NO only when the client reports an error other than "already started".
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

    // The client's chat kit.
    Platform::IMClient *ywIMKit() const;

private:
    BaiChuanKeFu() = default;
};
