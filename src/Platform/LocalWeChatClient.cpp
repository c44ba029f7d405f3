/*
 * Plays WeChat's side of payment and authorisation: a request shows a SandboxSheet, and the button
 * pressed becomes a result URL given to returnToApplication. An authorisation returns at once,
 * while a confirmed payment first posts a signed PayNotice and returns when the reply is in.
 * m_request numbers the sheets and is also carried by the notice, so a newer request silences both
 * the older sheet and an older notice still under way.
 */
#include "Platform/LocalWeChatClient.h"

#include "Kit/WebAddress.h"
#include "Platform/PayNotice.h"
#include "Platform/SandboxSheet.h"

#include "Kit/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

namespace Platform {

LocalWeChatClient::LocalWeChatClient(QObject *parent)
    : WeChatClient(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

LocalWeChatClient::~LocalWeChatClient()
{
    // The sheet answers with an empty string when it is deleted; the raised number keeps that
    // answer from reaching returnToApplication during destruction.
    if (m_sheet) {
        ++m_request;
        delete m_sheet;
    }
}

bool LocalWeChatClient::isWXAppInstalled() const
{
    return Kit::Settings::instance().value(QStringLiteral("weChatInstalled"), true).toBool();
}

void LocalWeChatClient::showSheet(SandboxSheet *sheet, std::function<void(const QString &)> answered)
{
    // The number is raised before the old sheet is answered, so the callback of the replaced sheet
    // finds a different m_request and does nothing.
    const quint64 request = ++m_request;
    if (m_sheet)
        m_sheet->answer(QString()); // a new request replaces the one on screen, as WeChat does
    m_sheet = sheet;
    sheet->show([this, request, answered](const QString &answer) {
        if (request == m_request)
            answered(answer);
    });
}

void LocalWeChatClient::startPay(const WXPayReq &req)
{
    QStringList lines { QStringLiteral("预支付单：") + req.prepayId, QStringLiteral("商户号：") + req.partnerId };
    auto *sheet = new SandboxSheet(QStringLiteral("微信支付"), lines,
                                   { { QStringLiteral("支付"), QStringLiteral("0") },
                                     { QStringLiteral("取消"), QStringLiteral("-2") },
                                     { QStringLiteral("失败"), QStringLiteral("-1") } });
    showSheet(sheet, [this, req](const QString &answer) {
        if (answer == QLatin1String("0")) {
            // showSheet runs this callback only while its number is current, so m_request is still
            // the number of this payment here.
            notifyPaid(req, m_request);
            return;
        }
        // The button answers are the result codes themselves, so "-1" is passed on as -1. The
        // empty answer of a closed sheet has to be caught first, because toInt would turn it into
        // 0, the value of the pay button.
        const int code = answer.isEmpty() ? WXErrCodeUserCancel : answer.toInt();
        returnToApplication(payResultURL(appId(), code));
    });
}

void LocalWeChatClient::notifyPaid(const WXPayReq &req, quint64 request)
{
    // The notice address is a setting; empty means the services' own host (the sandbox here).
    QUrl notifyUrl(Kit::Settings::instance().text(QStringLiteral("wxPayNotifyUrl")));
    if (notifyUrl.isEmpty()) {
        // Only the scheme, host, port and any user part of the services address are kept, so a
        // path like "/api/v1" and a query are replaced by the notify path. If that setting is
        // empty too, the address stays empty and the check below ends the matter.
        notifyUrl = QUrl(Kit::Settings::instance().text(QStringLiteral("servicesUrl")))
                        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
        if (!notifyUrl.isEmpty())
            notifyUrl.setPath(QStringLiteral("/pay/wxpay/notify"));
    }
    // Without a usable web address nothing is posted, and the payment is reported as successful
    // straight away.
    if (!Kit::WebAddress::isWebAddress(notifyUrl)) {
        returnToApplication(payResultURL(appId(), WXSuccess));
        return;
    }
    PayNotice notice;
    notice.add(QStringLiteral("appid"), req.openID);
    notice.add(QStringLiteral("mch_id"), req.partnerId);
    notice.add(QStringLiteral("prepay_id"), req.prepayId);
    notice.add(QStringLiteral("nonce_str"), req.nonceStr);
    // Each paid request gets a new transaction id: "4200" followed by 16 random hex digits, padded
    // with zeros.
    notice.add(QStringLiteral("transaction_id"),
               QStringLiteral("4200%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    notice.add(QStringLiteral("result_code"), QStringLiteral("SUCCESS"));
    // Signed with the provider's key (a setting), as WeChat Pay signs its notices.
    const QByteArray form = notice.signedForm(Kit::Settings::instance().text(QStringLiteral("wxPayNotifyKey")).toUtf8());
    QNetworkRequest post(notifyUrl);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // A server that stalls for five seconds makes the reply finish with an error, so the
    // application still gets its answer.
    post.setTransferTimeout(notifyTimeoutMs);
    QNetworkReply *reply = m_network->post(post, form);
    // The reply is released before the number is compared, so a stale one is freed as well. With
    // this client as context, the lambda is not run once the client is gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply, request] {
        reply->deleteLater();
        if (request != m_request)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Delivery needs both no network error and a 2xx status. When no response came, the status
        // attribute is missing and toInt gives 0, which falls outside the range.
        const bool delivered = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        returnToApplication(payResultURL(appId(), delivered ? WXSuccess : WXErrCodeCommon));
    });
}

void LocalWeChatClient::startAuth(const WXSendAuthReq &req)
{
    auto *sheet = new SandboxSheet(QStringLiteral("微信授权"),
                                   { QStringLiteral("应用将获得你的公开信息（昵称、头像）") },
                                   { { QStringLiteral("同意"), QStringLiteral("0") },
                                     { QStringLiteral("拒绝"), QStringLiteral("-4") } });
    showSheet(sheet, [this, req](const QString &answer) {
        if (answer == QLatin1String("0")) {
            // Each consent makes a new random code. The request's state is returned unchanged with
            // a consent, a refusal or a cancel alike.
            const QString code = QStringLiteral("sandbox-%1")
                                     .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
            returnToApplication(authResultURL(appId(), WXSuccess, code, req.state));
            return;
        }
        const int err = answer.isEmpty() ? WXErrCodeUserCancel : answer.toInt();
        returnToApplication(authResultURL(appId(), err, QString(), req.state));
    });
}

} // namespace Platform
