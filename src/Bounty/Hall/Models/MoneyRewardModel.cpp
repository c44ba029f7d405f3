/*
 * Maps one task object to a record and holds the lenient number and text conversions that other
 * bounty code shares.
 */
#include "Bounty/Hall/Models/MoneyRewardModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MoneyRewardModel)

std::shared_ptr<MoneyRewardModel> MoneyRewardModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    // Every field is optional, so any object makes a record.
    return Kit::mapRecord<MoneyRewardModel>(object);
}

double MoneyRewardModel::hotsValue() const
{
    bool ok = false;
    const double value = hots.toDouble(&ok);
    // Texts such as "nan" and "inf" convert successfully, so finiteness needs its own check.
    return ok && std::isfinite(value) ? value : 0.0;
}

Money MoneyRewardModel::amountValue() const
{
    return Money::fromVariant(amount).value_or(Money());
}

qint64 MoneyRewardModel::whole(const QVariant &value, qint64 fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Up to 9e15, just below 2^53, a double holds each whole number exactly, and the cast below
    // cannot overflow. It cuts towards zero: 2.7 gives 2.
    if (!ok || !std::isfinite(number) || std::abs(number) > 9e15)
        return fallback;
    return qint64(number);
}

QString MoneyRewardModel::text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 9e15)
            return QString::number(qint64(number));
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        return QString::number(number, 'g', 15);
    }
    return value.toString();
}
