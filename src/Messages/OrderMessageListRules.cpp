/*
 * Holds the checks and text formats of order messages apart from the views that use them.
 */
#include "Messages/OrderMessageListRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Network/ReplyValue.h"
#include "Messages/MessageLinkRules.h"

std::optional<QVariantMap> OrderMessageListRules::orderQuery(const QVariant &sellerId, const QString &orderNo)
{
    // Trimming serves the check alone; both values are passed on as they came.
    if (ReplyValue::isNull(sellerId) || sellerId.toString().trimmed().isEmpty() || orderNo.trimmed().isEmpty())
        return std::nullopt;
    return MessageLinkRules::orderLookup(sellerId, orderNo);
}

QString OrderMessageListRules::dayOfServerDate(const QString &createTime)
{
    return ShareMethod::GetHBUseDate(createTime, QStringLiteral("yyyy.MM.dd"));
}

QString OrderMessageListRules::amountText(double orderAmount)
{
    // 12.5 becomes "12.50" and, with the four zeros added, "12.500000"; an amount Money cannot
    // take gives a null text.
    const std::optional<Money> money = Money::fromDouble(orderAmount);
    if (!money)
        return QString();
    // Fen are exact: the last four of the six places are always zero.
    return money->toString(2) + QStringLiteral("0000");
}

QString OrderMessageListRules::yuanText(const Money &amount)
{
    return QStringLiteral("人民币 %1元").arg(amount.toString(2));
}
