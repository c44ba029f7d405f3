#include "Checkout/CWPaymentHelper.h"

#include "Checkout/CWAlipayDelegate.h"
#include "Checkout/Models/Order.h"
#include "Kit/Settings.h"
#include "Platform/AlipayClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>

namespace {

// A pay field as text: numbers as their decimal text, a missing field as null.
QString payFieldText(const QVariantMap &fields, const char *key)
{
    const QVariant value = fields.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

} // namespace

void CWPaymentHelper::startAlipay(const QString &orderString, QObject *delegate)
{
    // The page may be closed before the result comes: a guarded pointer, never a dangling one.
    QPointer<QObject> receiver(delegate);
    Platform::AlipayClient::defaultService().payOrder(orderString, appScheme(), [receiver](const QVariantMap &result) {
        if (auto *target = dynamic_cast<CWAlipayDelegate *>(receiver.data()))
            target->alipayCompleteCallback(result);
    });
}

void CWPaymentHelper::startAlipayWith(const Goods &goods, const AlipayResultInfo &info, QObject *delegate)
{
    Order order;
    order.partner = info.partner;
    order.seller = info.seller;
    order.tradeNO = info.tradeNO;
    order.notifyURL = info.notifyURL;
    order.productName = goods.subject;
    order.productDescription = goods.body;
    order.amount = goods.price.toString();
    order.service = QStringLiteral("mobile.securitypay.pay");
    order.paymentType = QStringLiteral("1");
    order.inputCharset = QStringLiteral("utf-8");
    order.itBPay = QStringLiteral("30m");
    order.showUrl = Kit::Settings::instance().text(QStringLiteral("alipayShowUrl"));
    startAlipay(QStringLiteral("%1&sign=\"%2\"&sign_type=\"%3\"").arg(order.description(), info.sign, info.signType),
                delegate);
}

void CWPaymentHelper::startWXPayWithPrepayInfo(const PrepayInfo &info, Platform::WXApiDelegate *delegate)
{
    auto &client = Platform::WeChatClient::api();
    client.sendPayReq(payRequestFrom(info));
    client.handleOpenURL(QUrl(), delegate);
}

QString CWPaymentHelper::messageFromResultStatus(const QVariant &resultStatus)
{
    bool ok = false;
    const int code = resultStatus.toString().trimmed().toInt(&ok);
    if (!ok)
        return QString();
    switch (code) {
    case 9000:
        return QStringLiteral("订单支付成功");
    case 8000:
        return QStringLiteral("正在处理中");
    case 4000:
        return QStringLiteral("订单支付失败");
    case 6001:
        return QStringLiteral("用户取消支付");
    case 6002:
        return QStringLiteral("网络连接错误");
    default:
        return QString();
    }
}

std::optional<QVariantMap> CWPaymentHelper::jiexiFromDataString(const QVariant &data)
{
    if (!data.isValid() || data.isNull())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

QString CWPaymentHelper::signedOrderString(const QVariantMap &payFields)
{
    Order order;
    order.partner = payFieldText(payFields, "partner");
    order.seller = payFieldText(payFields, "seller_id");
    order.tradeNO = payFieldText(payFields, "out_trade_no");
    order.productName = payFieldText(payFields, "subject");
    order.productDescription = payFieldText(payFields, "body");
    order.amount = payFieldText(payFields, "total_fee");
    order.notifyURL = payFieldText(payFields, "notify_url");
    order.service = payFieldText(payFields, "service");
    order.paymentType = payFieldText(payFields, "payment_type");
    order.inputCharset = payFieldText(payFields, "_input_charset");
    return QStringLiteral("%1&sign=%2&sign_type=%3")
        .arg(order.description(), payFieldText(payFields, "sign"), payFieldText(payFields, "sign_type"));
}

PrepayInfo CWPaymentHelper::prepayInfoFrom(const QVariantMap &payFields)
{
    PrepayInfo info;
    info.appid = payFieldText(payFields, "appid");
    info.noncestr = payFieldText(payFields, "noncestr");
    info.package = payFieldText(payFields, "package");
    info.partnerid = payFieldText(payFields, "partnerid");
    info.prepayid = payFieldText(payFields, "prepayid");
    info.sign = payFieldText(payFields, "sign");
    info.timestamp = payFieldText(payFields, "timestamp");
    info.retcode = QStringLiteral("0");
    info.retmsg = QStringLiteral("OK");
    return info;
}

Platform::WXPayReq CWPaymentHelper::payRequestFrom(const PrepayInfo &info)
{
    Platform::WXPayReq req;
    req.openID = info.appid;
    req.partnerId = info.partnerid;
    req.prepayId = info.prepayid;
    req.nonceStr = info.noncestr;
    bool ok = false;
    const qulonglong stamp = info.timestamp.trimmed().toULongLong(&ok);
    req.timeStamp = ok && stamp <= 0xFFFFFFFFull ? quint32(stamp) : 0;
    req.package = info.package;
    req.sign = info.sign;
    return req;
}
