#pragma once

// Shared by the two halves of the reply decoder; not for other code.

#include "Common/Community/ShareMethod.h"
#include "Network/JsonRecordMapper.h"
#include "Network/ReplyDecoder.h"
#include "Network/ReplyValue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace ReplyDecoding {

using Result = ReplyDecoder::Result;

// The reply gate: a reply that is a dictionary with at least one key.
inline bool gate(const QJsonValue &reply)
{
    return reply.isObject() && !reply.toObject().isEmpty();
}

inline QJsonValue field(const QJsonValue &object, QLatin1StringView key)
{
    if (!object.isObject())
        return QJsonValue(QJsonValue::Undefined);
    return object.toObject().value(key);
}

inline QJsonValue data(const QJsonValue &reply)
{
    return field(reply, QLatin1StringView("Data"));
}

// A list with an element or a dictionary with a key.
inline bool nonEmpty(const QJsonValue &value)
{
    if (value.isArray())
        return !value.toArray().isEmpty();
    if (value.isObject())
        return !value.toObject().isEmpty();
    return false;
}

inline bool absentOrNull(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// Missing, null, a text of white space only, an empty list or an empty dictionary.
inline bool blank(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return true;
    case QJsonValue::String:
        return value.toString().trimmed().isEmpty();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return !nonEmpty(value);
    default:
        return false;
    }
}

inline bool codeIsSuccess(const QJsonValue &reply)
{
    return ReplyValue::text(ReplyValue::scalar(field(reply, QLatin1StringView("Code"))))
        == u"0000";
}

// The dictionaries of a list, in order; other elements are passed over.
inline QList<QJsonObject> objects(const QJsonValue &list)
{
    QList<QJsonObject> out;
    if (!list.isArray())
        return out;
    const QJsonArray items = list.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items)
        if (item.isObject())
            out.append(item.toObject());
    return out;
}

// Field readings of a dictionary.
struct Reader
{
    const QJsonObject &object;
    QJsonValue value(const char *key) const { return object.value(QLatin1StringView(key)); }
    // The value unconverted, for number fields kept as the reply gives them.
    QVariant variant(const char *key) const { return ReplyValue::scalar(value(key)); }
    bool has(const char *key) const { return !absentOrNull(value(key)); }
    bool blank(const char *key) const { return ReplyDecoding::blank(value(key)); }
    int integer(const char *key) const { return ReplyValue::intValue(variant(key)); }
    qint64 longInteger(const char *key) const { return ReplyValue::longValue(variant(key)); }
    double number(const char *key) const { return ReplyValue::doubleValue(variant(key)); }
    QString text(const char *key) const { return ReplyValue::text(variant(key)); }
};

inline Result result(QVariant data, bool succ)
{
    Result r;
    r.data = std::move(data);
    r.succ = succ;
    return r;
}

inline Result notCalled()
{
    Result r;
    r.call = false;
    return r;
}

// A list of mapped records, or nothing when the list cannot be mapped as a whole.
template<class T> QVariant mappedList(const QJsonValue &json)
{
    const auto list = JsonRecordMapper::mapList<T>(json);
    return list ? QVariant::fromValue(*list) : QVariant();
}

Result decodeOrdersAndGoods(qint64 type, const QJsonValue &reply, bool succ,
                            const ReplyDecoder::Context &context);
Result decodeActivities(qint64 type, const QJsonValue &reply, bool succ);

} // namespace ReplyDecoding
