#pragma once

#include "Checkout/Models/AlipayResultInfo.h"
#include "Checkout/Models/PrepayInfo.h"
#include "Common/Money.h"
#include "Platform/WeChatClient.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The layer between the pay pages and the Alipay and WeChat Pay clients. The mall server signs
// everything; this only lays the server's pay fields out for the clients and starts them.
class CWPaymentHelper
{
public:
    CWPaymentHelper() = delete;

    // The application's return scheme, the same in every edition.
    static QString appScheme() { return QStringLiteral("MallApp"); }

    // Pays a signed order string. The result goes to `delegate`'s alipayCompleteCallback when
    // the delegate (a QObject implementing CWAlipayDelegate) still exists then.
    static void startAlipay(const QString &orderString, QObject *delegate);
    // Pays goods from separately signed fields (the older call; no page uses it).
    struct Goods
    {
        QString subject;
        QString body;
        Money price;
    };
    static void startAlipayWith(const Goods &goods, const AlipayResultInfo &info, QObject *delegate);
    // Sends a WeChat Pay request; the answer comes back through "requestPayAPI".
    static void startWXPayWithPrepayInfo(const PrepayInfo &info, Platform::WXApiDelegate *delegate);

    // The message of an Alipay result code; null for an unknown one.
    static QString messageFromResultStatus(const QVariant &resultStatus);

    // The pay fields of a reply's "Data" text: only a JSON object counts.
    static std::optional<QVariantMap> jiexiFromDataString(const QVariant &data);
    // The signed order string from the pay fields (the fields' order text, then sign and type).
    static QString signedOrderString(const QVariantMap &payFields);
    // The WeChat fields from the pay fields.
    static PrepayInfo prepayInfoFrom(const QVariantMap &payFields);
    // The request the WeChat client takes; a time stamp that is not a number is 0.
    static Platform::WXPayReq payRequestFrom(const PrepayInfo &info);
};
