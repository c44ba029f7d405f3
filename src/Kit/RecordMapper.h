#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

// Fills records (Q_GADGET classes with Q_PROPERTY(... MEMBER ...)) from JSON trees by field
// name, with the mapping rules the server's replies are written for:
// - each property takes the key of the same name (Q_CLASSINFO("json:<property>", "<key>")
//   names another key); other keys are ignored;
// - texts (QString), numbers kept as QVariant, lists, dictionaries and nested records are
//   optional: a missing key or null leaves them empty; Q_CLASSINFO("required:<property>",
//   "text") makes a text required (missing, null, a list or an object fail; "" is valid);
// - whole numbers (int, qint64), doubles, floats and flags (bool) are required: a missing key,
//   null, or a value that is no number makes the whole record fail;
// - a number goes into a text field as its decimal text, a numeric text into a number field
//   as its value;
// - a list of records fails as a whole when one element fails.
// Nested record fields are std::shared_ptr<T> or QList<std::shared_ptr<T>>; register T once
// with KIT_REGISTER_RECORD(T) in its .cpp (mapRecord<T> registers T itself).

namespace Kit {

enum class UnsetFields { Written, LeftOut };

namespace RecordMapping {

struct NestedType
{
    QMetaType single; // std::shared_ptr<T>
    QMetaType list; // QList<std::shared_ptr<T>>
    bool (*mapSingle)(const QVariant &json, QVariant *out);
    bool (*mapList)(const QVariant &json, QVariant *out);
    QVariant (*singleToJson)(const QVariant &value);
    QVariant (*listToJson)(const QVariant &value);
};

void registerNestedType(const NestedType &type);
// Fills a gadget from a JSON object; false when the value is no object or a required field
// fails.
bool fill(void *gadget, const QMetaObject &meta, const QVariant &json);
QVariantMap toMap(const void *gadget, const QMetaObject &meta, UnsetFields unset = UnsetFields::Written);
// The elements of a JSON array, or nothing when the value is no array.
std::optional<QVariantList> elements(const QVariant &json);

} // namespace RecordMapping

template<class T> bool registerRecordType();

template<class T> std::shared_ptr<T> mapRecord(const QVariant &json)
{
    registerRecordType<T>();
    auto record = std::make_shared<T>();
    if (!RecordMapping::fill(record.get(), T::staticMetaObject, json))
        return nullptr;
    return record;
}

template<class T> std::optional<QList<std::shared_ptr<T>>> mapRecordList(const QVariant &json)
{
    const auto items = RecordMapping::elements(json);
    if (!items)
        return std::nullopt;
    QList<std::shared_ptr<T>> records;
    records.reserve(items->size());
    for (const QVariant &item : *items) {
        auto record = mapRecord<T>(item);
        if (!record)
            return std::nullopt;
        records.append(std::move(record));
    }
    return records;
}

// The record's fields as a JSON-like dictionary (nested records as dictionaries).
// With UnsetFields::LeftOut, a text, number-as-QVariant or nested record that holds no value is
// left out (as an outgoing request wants it); whole numbers, doubles and flags are always written.
template<class T> QVariantMap recordToMap(const T &record, UnsetFields unset = UnsetFields::Written)
{
    registerRecordType<T>();
    return RecordMapping::toMap(&record, T::staticMetaObject, unset);
}

template<class T> bool registerRecordType()
{
    static const bool registered = [] {
        RecordMapping::NestedType type;
        type.single = QMetaType::fromType<std::shared_ptr<T>>();
        type.list = QMetaType::fromType<QList<std::shared_ptr<T>>>();
        type.mapSingle = [](const QVariant &json, QVariant *out) {
            auto record = mapRecord<T>(json);
            *out = QVariant::fromValue(record);
            return bool(record);
        };
        type.mapList = [](const QVariant &json, QVariant *out) {
            auto list = mapRecordList<T>(json);
            *out = QVariant::fromValue(list.value_or(QList<std::shared_ptr<T>>()));
            return list.has_value();
        };
        type.singleToJson = [](const QVariant &value) {
            const auto record = value.value<std::shared_ptr<T>>();
            return record ? QVariant(recordToMap(*record)) : QVariant();
        };
        type.listToJson = [](const QVariant &value) {
            QVariantList out;
            for (const auto &record : value.value<QList<std::shared_ptr<T>>>())
                out.append(record ? QVariant(recordToMap(*record)) : QVariant());
            return QVariant(out);
        };
        RecordMapping::registerNestedType(type);
        return true;
    }();
    return registered;
}

} // namespace Kit

// Place once in a record's .cpp so that other records can hold it as a nested field.
#define KIT_REGISTER_RECORD(T)                                                                     \
    namespace {                                                                                    \
    const bool kitRecordRegistered_##T = Kit::registerRecordType<T>();                             \
    }
