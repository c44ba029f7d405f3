/*
 * Builds a trade record from one list element, keeping each amount twice: the untouched value and
 * a float derived from it.
 */
#include "Points/Models/TradingRecordModel.h"

#include "Kit/RecordMapper.h"
#include "Points/GoldPlateRules.h"

KIT_REGISTER_RECORD(TradingRecordModel)

std::shared_ptr<TradingRecordModel> TradingRecordModel::fromElement(const QVariantMap &element)
{
    auto record = std::make_shared<TradingRecordModel>();
    // Null or absent values become an empty string.
    const auto text = [&element](const char *key) {
        const QVariant value = element.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    record->orderId = element.value(QStringLiteral("orderId"));
    record->state = element.value(QStringLiteral("state"));
    record->state_desc = text("state_desc");
    record->createtime = text("createtime");
    record->is_sell = element.value(QStringLiteral("is_sell"));
    record->goldstampAmountValue = element.value(QStringLiteral("goldstamp_amount"));
    record->payAmountValue = element.value(QStringLiteral("pay_amount"));
    // The stored value must be set first, as it is the input here. Narrowing to float loses
    // digits: 1234567.89 becomes 1234567.875, so exact text has to come from the variant.
    record->goldstamp_amount = float(GoldPlateRules::moneyOf(record->goldstampAmountValue).toDouble());
    record->pay_amount = float(GoldPlateRules::moneyOf(record->payAmountValue).toDouble());
    return record;
}
