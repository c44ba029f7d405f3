#include "Network/JsonRecordMapper.h"

#include "Kit/NumberText.h"

#include <QHash>
#include <QMetaProperty>
#include <QMutex>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Field
{
    QMetaProperty property;
    const QMetaObject *owner = nullptr; // the class that declares the property
    int relativeIndex = 0;
    int type = 0;
    bool required = false;
};

// What a record type reads, worked out once per type: its fields, and for each JSON key the
// one field it fills (the last property that names the key, as a key table keeps one entry).
struct Plan
{
    struct Key
    {
        QString key;
        int field = 0;
    };
    QList<Field> fields;
    QList<Key> keys; // sorted by key, as a parsed object keeps its keys
    QHash<QString, int> byKey; // JSON key -> index in fields
    // A required field that no key fills: no object can make this record.
    bool requiredWithoutKey = false;
};

bool isRequiredType(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double
        || type == QMetaType::Float || type == QMetaType::Bool;
}

const Plan &planFor(const QMetaObject &meta)
{
    // Plans live for the whole process; each stays where it was made.
    static QMutex mutex;
    static std::unordered_map<const QMetaObject *, std::unique_ptr<Plan>> plans;
    QMutexLocker locker(&mutex);
    if (const auto it = plans.find(&meta); it != plans.end())
        return *it->second;
    auto plan = std::make_unique<Plan>();
    QHash<QString, int> &byKey = plan->byKey;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // Gadgets are written through their static meta-call, as QMetaProperty does.
        if (!property.isWritable() || !property.enclosingMetaObject()
            || !property.enclosingMetaObject()->d.static_metacall)
            continue;
        const QByteArray info = QByteArrayLiteral("json:") + property.name();
        const int index = meta.indexOfClassInfo(info.constData());
        const QString key = index >= 0 ? QString::fromUtf8(meta.classInfo(index).value())
                                       : QString::fromUtf8(property.name());
        Field field { property, property.enclosingMetaObject(), property.relativePropertyIndex(),
                      property.metaType().id(), false };
        field.required = isRequiredType(field.type);
        byKey.insert(key, int(plan->fields.size()));
        plan->fields.append(field);
    }
    std::vector<char> keyed(size_t(plan->fields.size()), 0);
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        plan->keys.append(Plan::Key { it.key(), it.value() });
        keyed[size_t(it.value())] = 1;
    }
    std::sort(plan->keys.begin(), plan->keys.end(),
              [](const Plan::Key &a, const Plan::Key &b) { return a.key < b.key; });
    for (qsizetype i = 0; i < plan->fields.size(); ++i)
        plan->requiredWithoutKey |= plan->fields[i].required && !keyed[size_t(i)];
    return *plans.emplace(&meta, std::move(plan)).first->second;
}

// A JSON number as the mapping sees it: whole numbers as qlonglong, others as double.
QVariant numberOfJson(const QJsonValue &value)
{
    const double d = value.toDouble();
    const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
    if (whole != std::numeric_limits<qint64>::min() || d == double(whole))
        return QVariant(qlonglong(whole));
    return QVariant(d);
}

std::optional<QVariant> requiredNumber(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return numberOfJson(value);
    case QJsonValue::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"true")
            return QVariant(1);
        if (t == u"false")
            return QVariant(0);
        return Kit::numberFromText(t);
    }
    default:
        return std::nullopt;
    }
}

template<class Int> std::optional<Int> wholeOf(const QVariant &number)
{
    if (number.typeId() == QMetaType::Double) {
        const double d = std::trunc(number.toDouble());
        if (d < double(std::numeric_limits<Int>::min())
            || d >= double(std::numeric_limits<Int>::max()) + 1.0)
            return std::nullopt;
        return Int(d);
    }
    const qlonglong v = number.toLongLong();
    if (v < qlonglong(std::numeric_limits<Int>::min())
        || v > qlonglong(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(v);
}

QString decimalText(const QVariant &number)
{
    if (number.typeId() != QMetaType::Double)
        return number.toString();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number.toDouble());
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Writes one property of a gadget from a value of exactly the property's type. This is the
// call QMetaProperty::writeOnGadget makes, without building and checking a QVariant first.
inline void write(void *gadget, const QMetaObject &, const Field &field, void *value)
{
    int status = -1;
    int flags = 0;
    void *argv[] = { value, nullptr, &status, &flags };
    field.owner->d.static_metacall(reinterpret_cast<QObject *>(gadget), QMetaObject::WriteProperty,
                                   field.relativeIndex, argv);
}

// Writes the field from the JSON value by the mapping rules; false when a required field
// fails. A missing or unusable optional value leaves the field as it is.
bool assign(void *gadget, const QMetaObject &meta, const Field &field, const QJsonValue &json)
{
    const bool missing = json.isUndefined() || json.isNull();
    if (field.required) {
        if (missing)
            return false;
        const auto number = requiredNumber(json);
        if (!number)
            return false;
        switch (field.type) {
        case QMetaType::Int: {
            auto v = wholeOf<int>(*number);
            if (!v)
                return false;
            write(gadget, meta, field, &*v);
            return true;
        }
        case QMetaType::LongLong: {
            auto v = wholeOf<qint64>(*number);
            if (!v)
                return false;
            write(gadget, meta, field, &*v);
            return true;
        }
        case QMetaType::Bool: {
            bool v = number->typeId() == QMetaType::Double ? number->toDouble() != 0.0
                                                           : number->toLongLong() != 0;
            write(gadget, meta, field, &v);
            return true;
        }
        case QMetaType::Float: {
            float v = number->toFloat();
            write(gadget, meta, field, &v);
            return true;
        }
        default: {
            double v = number->toDouble();
            write(gadget, meta, field, &v);
            return true;
        }
        }
    }
    if (missing)
        return true;
    switch (field.type) {
    case QMetaType::QString: {
        QString text;
        switch (json.type()) {
        case QJsonValue::String:
            text = json.toString();
            break;
        case QJsonValue::Double:
            text = decimalText(numberOfJson(json));
            break;
        case QJsonValue::Bool:
            text = json.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        default:
            return true; // lists and objects do not go into a text
        }
        write(gadget, meta, field, &text);
        return true;
    }
    case QMetaType::QVariant: {
        QVariant value;
        if (json.isString()) {
            const auto number = Kit::numberFromText(json.toString());
            if (!number)
                return true; // a blank or non-numeric text is no number
            value = *number;
        } else if (json.isDouble()) {
            value = numberOfJson(json);
        } else {
            value = json.toVariant();
        }
        write(gadget, meta, field, &value);
        return true;
    }
    case QMetaType::QVariantList: {
        if (!json.isArray())
            return true;
        QVariantList list = json.toArray().toVariantList();
        write(gadget, meta, field, &list);
        return true;
    }
    case QMetaType::QStringList: {
        if (!json.isArray())
            return true;
        QStringList list = json.toVariant().toStringList();
        write(gadget, meta, field, &list);
        return true;
    }
    case QMetaType::QVariantMap: {
        if (!json.isObject())
            return true;
        QVariantMap map = json.toObject().toVariantMap();
        write(gadget, meta, field, &map);
        return true;
    }
    default: {
        // Nested record fields are left empty: the decoders fill them from their own keys.
        QVariant converted = json.toVariant();
        const QMetaType type = field.property.metaType();
        if (converted.metaType() != type && !converted.convert(type))
            return true;
        write(gadget, meta, field, converted.data());
        return true;
    }
    }
}

} // namespace

bool JsonRecordMapper::fill(void *gadget, const QMetaObject &meta, const QJsonValue &json)
{
    if (!json.isObject())
        return false;
    const Plan &plan = planFor(meta);
    if (plan.requiredWithoutKey)
        return false;
    const QJsonObject object = json.toObject();

    // The object's keys and the plan's keys are both sorted, so each key of the object is
    // usually the next one of the plan: one comparison instead of a search. A key out of that
    // order (or an unknown one) is looked up in the table.
    QVarLengthArray<bool, 64> seen(plan.fields.size());
    std::fill(seen.begin(), seen.end(), false);
    qsizetype next = 0;
    const qsizetype keyCount = plan.keys.size();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        int index = -1;
        while (next < keyCount && plan.keys[next].key < key)
            ++next;
        if (next < keyCount && plan.keys[next].key == key) {
            index = plan.keys[next].field;
            ++next;
        } else if (const auto found = plan.byKey.constFind(key); found != plan.byKey.cend()) {
            index = *found;
        } else {
            continue;
        }
        seen[index] = true;
        if (!assign(gadget, meta, plan.fields[index], it.value()))
            return false;
    }
    for (qsizetype i = 0; i < plan.fields.size(); ++i)
        if (!seen[i] && plan.fields[i].required)
            return false;
    return true;
}
