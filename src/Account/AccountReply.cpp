/*
 * Reads the fields of a reply whose shape is not known beforehand. code(), message() and
 * dataField() go through map(), which turns anything but a dictionary into an empty map, so an odd
 * reply gives empty values. The success tests compare those strings exactly.
 */
#include "Account/AccountReply.h"

bool AccountReply::hasEntries(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantMap && !data.toMap().isEmpty();
}

QVariantMap AccountReply::map(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
}

QString AccountReply::code(const QVariant &data)
{
    const QVariant value = map(data).value(QStringLiteral("Code"));
    // A number is not converted: a "Code" sent as 0 reads as empty, and isSuccessCode() is then
    // false.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString AccountReply::message(const QVariant &data)
{
    const QVariant value = map(data).value(QStringLiteral("Message"));
    if (!value.isValid() || isJsonNull(value))
        return QString();
    return value.toString();
}

QVariant AccountReply::dataField(const QVariant &data)
{
    return map(data).value(QStringLiteral("Data"));
}

bool AccountReply::isSuccessMessage(const QVariant &data)
{
    return message(data) == QStringLiteral("成功");
}

bool AccountReply::isSuccessCode(const QVariant &data)
{
    return code(data) == QLatin1String("0000");
}

bool AccountReply::isJsonNull(const QVariant &value)
{
    return value.typeId() == QMetaType::Nullptr;
}

bool AccountReply::isObject(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}
