/*
 * Reads the Alipay transfer record out of a loosely typed server reply and turns its fields into
 * display texts, with empty or zero results in place of errors.
 */
#include "Checkout/Models/AlipayZhuanZhangModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AlipayZhuanZhangModel)

std::shared_ptr<AlipayZhuanZhangModel> AlipayZhuanZhangModel::fromData(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<AlipayZhuanZhangModel>(data);
}

Money AlipayZhuanZhangModel::transferAmount() const
{
    return Money::fromVariant(transfer_amount).value_or(Money());
}

QString AlipayZhuanZhangModel::transferAmountText() const
{
    return transferAmount().toString(2);
}

QVariantMap AlipayZhuanZhangModel::operater(int index) const
{
    // A bad index gives an empty map, so the name and time lookups built on it return an empty
    // text.
    if (index < 0 || index >= operaters.size())
        return {};
    return operaters.at(index).toMap();
}

QString AlipayZhuanZhangModel::operaterName(int index) const
{
    return operater(index).value(QStringLiteral("name")).toString();
}

QString AlipayZhuanZhangModel::operaterDatetime(int index) const
{
    return operater(index).value(QStringLiteral("datetime")).toString();
}

QString AlipayZhuanZhangModel::handleHoursText() const
{
    if (handle_hours.isNull() || !handle_hours.isValid())
        return QString();
    if (handle_hours.typeId() == QMetaType::Double) {
        const double hours = handle_hours.toDouble();
        // Up to 15 significant digits without trailing zeros: 24.0 becomes "24" and 1.5 stays
        // "1.5".
        return QString::number(hours, 'g', 15);
    }
    return handle_hours.toString();
}
