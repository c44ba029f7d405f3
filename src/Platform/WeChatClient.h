#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace Platform {

// A WeChat Pay request with the fields the mall server signed.
struct WXPayReq
{
    QString openID; // the application id
    QString partnerId;
    QString prepayId;
    QString nonceStr;
    quint32 timeStamp = 0;
    QString package;
    QString sign;
};

// A request for the user's authorisation (login code).
struct WXSendAuthReq
{
    QString scope = QStringLiteral("snsapi_userinfo");
    QString state;
};

// WeChat's answer to a request, delivered to the response receiver (onResp).
struct WXBaseResp
{
    enum class Type { Pay, Auth };
    Type type = Type::Pay;
    int errCode = 0; // WeChatClient::ErrCode
    QString errStr;
    QString returnKey; // pay
    QString code; // auth: the authorisation code
    QString state; // auth: the request's state
};

class WXApiDelegate
{
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const WXBaseResp &resp) = 0;
};

// The WeChat client as the application uses it: whether WeChat is installed, the pay request,
// the authorisation request, and the URL by which WeChat returns to the application
// ("<app id>://pay/?…" for a payment, "<app id>://oauth?…" for an authorisation), which the
// application hands to handleOpenURL with its response receiver.
class WeChatClient : public QObject
{
    Q_OBJECT

public:
    enum ErrCode {
        WXSuccess = 0,
        WXErrCodeCommon = -1,
        WXErrCodeUserCancel = -2,
        WXErrCodeSentFail = -3,
        WXErrCodeAuthDeny = -4,
        WXErrCodeUnsupport = -5,
    };

    static WeChatClient &api();
    // Replaces the client (a test backend); null returns to the local client.
    static void setApi(std::unique_ptr<WeChatClient> client);

    ~WeChatClient() override;

    // The application's WeChat id ("WXAppID"); its return URLs use it as scheme.
    bool registerApp(const QString &appId);
    QString appId() const { return m_appId; }

    virtual bool isWXAppInstalled() const = 0;
    bool isWXAppSupportApi() const { return isWXAppInstalled(); }

    // Sends a request to WeChat. False when WeChat is not installed (nothing happens then);
    // otherwise WeChat answers later through the return URL. A pay request that lacks its
    // prepay id, partner id or sign is refused by WeChat with WXErrCodeCommon.
    bool sendPayReq(const WXPayReq &req);
    bool sendAuthReq(const WXSendAuthReq &req);

    // Reads a return URL and gives the response to the receiver. False for URLs of no WeChat
    // answer (other hosts, unreadable codes).
    bool handleOpenURL(const QUrl &url, WXApiDelegate *delegate);

    // The return URLs.
    static QUrl payResultURL(const QString &appId, int errCode, const QString &returnKey = {});
    static QUrl authResultURL(const QString &appId, int errCode, const QString &code, const QString &state);

protected:
    explicit WeChatClient(QObject *parent = nullptr);

    // The client's part: take over the screen, then call returnToApplication with the URL.
    virtual void startPay(const WXPayReq &req) = 0;
    virtual void startAuth(const WXSendAuthReq &req) = 0;
    void returnToApplication(const QUrl &url);

private:
    QString m_appId;
};

} // namespace Platform
