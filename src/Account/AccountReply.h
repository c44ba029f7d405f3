#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading a pass-through reply {"Code","Message","Data"} as the account pages do.
class AccountReply
{
public:
    // A reply with entries: a dictionary that is not empty. Anything else is ignored.
    static bool hasEntries(const QVariant &data);
    static QVariantMap map(const QVariant &data);
    static QString code(const QVariant &data);
    static QString message(const QVariant &data);
    static QVariant dataField(const QVariant &data);
    // Whether "Message" is exactly "成功".
    static bool isSuccessMessage(const QVariant &data);
    // Whether "Code" is "0000".
    static bool isSuccessCode(const QVariant &data);
    // A JSON null (an absent value is not null).
    static bool isJsonNull(const QVariant &value);
    static bool isObject(const QVariant &value);
};
