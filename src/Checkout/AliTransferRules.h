#pragma once

#include <QString>
#include <QVariantList>

// The rules of the Alipay transfer page that touch no widget.
namespace AliTransferRules {

// An Alipay trade number: digits 0 to 9 only, and a length that one entry of the accepted
// lengths (whole numbers, as numbers or texts) names. An empty text, an empty or missing list
// and every other character (a line break included) refuse.
bool isTradeNumber(const QString &text, const QVariantList &scope);

// The notice under the submit button for an edition's name and its customer-service phone;
// empty without an edition name.
QString noticeText(const QString &editionName, const QString &servicePhone);
// The running edition's notice (its name and its "servicePhone" setting).
QString editionNotice();
// The running edition's customer-service phone (setting "servicePhone", per edition).
QString servicePhone();

// The toasts of the page.
inline QString wrongNumberText() { return QStringLiteral("转账订单号不正确"); }
inline QString copiedText() { return QStringLiteral("复制成功"); }
// A success reply whose record cannot be read.
inline QString badReplyText() { return QStringLiteral("支付信息有误，请稍后再试"); }

} // namespace AliTransferRules
