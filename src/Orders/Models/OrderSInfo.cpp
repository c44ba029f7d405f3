/*
 * Registers the goods-line record and reads the specification text out of its JSON field.
 */
#include "Orders/Models/OrderSInfo.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

KIT_REGISTER_RECORD(OrderSInfo)

QString OrderSInfo::getSpec() const
{
    if (ShareMethod::isEmpty(goods_array))
        return QStringLiteral("");
    const QVariant parsed = ShareMethod::getArrayOrDic(goods_array);
    if (!ReplyValue::isMap(parsed) || parsed.toMap().isEmpty())
        return QStringLiteral("");
    const QString value = ReplyValue::text(parsed.toMap().value(QStringLiteral("value")));
    // Turns a null text into the empty one, so getSpec returns a non-null text on every path.
    return value.isNull() ? QStringLiteral("") : value;
}
