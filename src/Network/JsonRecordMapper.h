#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaObject>
#include <memory>
#include <optional>

// Fills records straight from parsed JSON with the same rules as Kit::mapRecord (see
// Kit/RecordMapper.h: texts, numbers kept as QVariant, lists, dictionaries and nested records
// optional; whole numbers, doubles and flags required; numbers into texts as decimal text and
// numeric texts into numbers; a list fails as a whole). It skips the conversion of the whole
// reply into QVariant trees and keeps a per-class plan of the fields, so that decoding a long
// list costs little more than parsing it.
class JsonRecordMapper
{
public:
    JsonRecordMapper() = delete;

    // False when the value is no object or a required field fails.
    static bool fill(void *gadget, const QMetaObject &meta, const QJsonValue &json);

    template<class T> static std::shared_ptr<T> map(const QJsonValue &json)
    {
        auto record = std::make_shared<T>();
        if (!fill(record.get(), T::staticMetaObject, json))
            return nullptr;
        return record;
    }

    template<class T> static std::optional<QList<std::shared_ptr<T>>> mapList(const QJsonValue &json)
    {
        if (!json.isArray())
            return std::nullopt;
        const QJsonArray items = json.toArray();
        QList<std::shared_ptr<T>> records;
        records.reserve(items.size());
        for (const QJsonValue &item : items) {
            auto record = map<T>(item);
            if (!record)
                return std::nullopt;
            records.append(std::move(record));
        }
        return records;
    }
};
