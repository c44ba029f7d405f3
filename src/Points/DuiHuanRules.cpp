/*
 * Turns loosely typed server values into what the coupon pages show, with no state of its own.
 * Missing or malformed input gives a default or an empty list rather than an error.
 */
#include "Points/DuiHuanRules.h"

#include "Common/Money.h"
#include "Network/ReplyValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

qint64 DuiHuanRules::integerValue(const QVariant &value)
{
    return ReplyValue::longValue(value);
}

DuiHuanRules::ExchangeButton DuiHuanRules::exchangeButton(qint64 s, qint64 p, qint64 n, qint64 u)
{
    const QColor grey = QColor(211, 211, 211);
    // Tested before the points, so sold out wins: s = 50, p = 100, n = 10, u = 10 reads "已兑完",
    // while u = 9 reads "积分不足".
    if (u >= n)
        return { QStringLiteral("已兑完"), false, grey };
    if (s < p)
        return { QStringLiteral("积分不足"), false, grey };
    return { QStringLiteral("立即兑换"), true, accent() };
}

DuiHuanRules::NumberCheck DuiHuanRules::checkNumber(const QString &text)
{
    if (text.isEmpty())
        return NumberCheck::Inert;
    // Characters as the phone counts them: UTF-16 units.
    return text.size() == 11 ? NumberCheck::Enabled : NumberCheck::InertToast;
}

QString DuiHuanRules::listPrice(const QVariant &point)
{
    return QStringLiteral("%1积分").arg(ReplyValue::text(point));
}

QString DuiHuanRules::faceValue(const QVariant &amount)
{
    // An amount that cannot be read falls back to a default Money.
    const Money money = Money::fromVariant(amount).value_or(Money());
    return QStringLiteral("￥") + money.toString(2);
}

QStringList DuiHuanRules::pictures(const QString &content)
{
    QStringList out;
    const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
    if (!doc.isObject())
        return out;
    const QJsonValue list = doc.object().value(QStringLiteral("Data"));
    if (!list.isArray())
        return out;
    for (const QJsonValue &item : list.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonValue url = item.toObject().value(QStringLiteral("img_url"));
        // An object without a text address still adds an empty entry, whereas an item that is no
        // object is skipped.
        out.append(url.isString() ? url.toString() : QString());
    }
    return out;
}
