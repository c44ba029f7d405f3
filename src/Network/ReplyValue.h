#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// Readings of reply values as the decoders take them: numbers and numeric texts alike, junk
// (null, lists, dictionaries, other texts) reading as 0 or nothing, never failing.
class ReplyValue
{
public:
    ReplyValue() = delete;

    // The 32-bit whole number of a number (fraction cut) or of a text's leading digits
    // ("12.7" is 12, "abc" is 0); saturates at the ends of the range.
    static int intValue(const QVariant &value);
    // The same in 64 bits.
    static qint64 longValue(const QVariant &value);
    // The double of a number or of a text's leading decimal number; 0 for anything else and
    // for values out of range.
    static double doubleValue(const QVariant &value);
    // A value written into a text field: a text as it is, a number as its decimal text, a flag
    // as "1" or "0"; nothing (a null text) for null, lists and dictionaries.
    static QString text(const QVariant &value);

    // A JSON value as a QVariant: numbers as qlonglong when whole, else double; texts, flags;
    // null as the JSON null; lists and dictionaries converted; nothing for undefined.
    static QVariant scalar(const QJsonValue &value);

    // The reply's kinds.
    static bool isNull(const QVariant &value); // missing or JSON null
    static bool isNumber(const QVariant &value);
    static bool isText(const QVariant &value);
    static bool isList(const QVariant &value);
    static bool isMap(const QVariant &value);
};
