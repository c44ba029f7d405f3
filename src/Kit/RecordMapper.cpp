#include "Kit/RecordMapper.h"

#include "Kit/NumberText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QReadWriteLock>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Kit::RecordMapping {

namespace {

// Nested types by their meta-type interface, whose address stands for the type: registering
// with an id would enter every record type in Qt's type registry when the libraries load.
// Types are also found by name, for a type whose interface another library holds a copy of.
struct NestedEntry
{
    NestedType type;
    bool isList;
};
QReadWriteLock s_lock;
QHash<const void *, NestedEntry> s_byInterface;
QHash<QByteArray, NestedEntry> s_byName;

std::optional<NestedType> nestedFor(QMetaType type, bool *isList)
{
    QReadLocker locker(&s_lock);
    const NestedEntry *entry = nullptr;
    if (const auto it = s_byInterface.constFind(type.iface()); it != s_byInterface.cend())
        entry = &it.value();
    else if (const char *name = type.name()) {
        if (const auto named = s_byName.constFind(QByteArray::fromRawData(name, qstrlen(name)));
            named != s_byName.cend())
            entry = &named.value();
    }
    if (!entry)
        return std::nullopt;
    *isList = entry->isList;
    return entry->type;
}

QVariant plain(const QVariant &json)
{
    switch (json.typeId()) {
    case QMetaType::QJsonValue:
        return json.toJsonValue().toVariant();
    case QMetaType::QJsonObject:
        return json.toJsonObject().toVariantMap();
    case QMetaType::QJsonArray:
        return json.toJsonArray().toVariantList();
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = json.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    default:
        return json;
    }
}

// Whether plain() would give the value back unchanged.
bool isPlain(const QVariant &json)
{
    switch (json.typeId()) {
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QVariantHash:
        return false;
    default:
        return true;
    }
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString decimalText(const QVariant &number)
{
    if (!isFloating(number))
        return number.toString();
    const double d = number.toDouble();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// A JSON value as a number for the required numeric fields; nothing when it is none.
std::optional<QVariant> numberOf(const QVariant &v)
{
    if (isNumber(v)) {
        if (isFloating(v) && !std::isfinite(v.toDouble()))
            return std::nullopt;
        return v;
    }
    if (v.typeId() == QMetaType::Bool)
        return QVariant(v.toBool() ? 1 : 0);
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed().toLower();
        if (t == u"true")
            return QVariant(1);
        if (t == u"false")
            return QVariant(0);
        return Kit::numberFromText(t);
    }
    return std::nullopt;
}

template<class Int> std::optional<Int> wholeOf(const QVariant &number)
{
    // Fractions are cut toward zero, as the server's decimal texts are read elsewhere.
    if (isFloating(number)) {
        const double d = std::trunc(number.toDouble());
        if (d < double(std::numeric_limits<Int>::min())
            || d >= double(std::numeric_limits<Int>::max()) + 1.0)
            return std::nullopt;
        return Int(d);
    }
    if (number.typeId() == QMetaType::ULongLong || number.typeId() == QMetaType::ULong) {
        const quint64 u = number.toULongLong();
        if (u > quint64(std::numeric_limits<Int>::max()))
            return std::nullopt;
        return Int(u);
    }
    const qlonglong v = number.toLongLong();
    if (v < qlonglong(std::numeric_limits<Int>::min())
        || v > qlonglong(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(v);
}

// The value to write into a property of `type`, or: nothing to write (*skip), or failure.
bool convert(QMetaType type, const QVariant &json, QVariant *out, bool *skip)
{
    *skip = false;
    const bool missing = isNull(json);
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: {
        if (missing)
            return false;
        const auto number = numberOf(json);
        if (!number)
            return false;
        if (type.id() == QMetaType::Int) {
            const auto v = wholeOf<int>(*number);
            *out = v ? QVariant(*v) : QVariant();
            return v.has_value();
        }
        if (type.id() == QMetaType::LongLong) {
            const auto v = wholeOf<qint64>(*number);
            *out = v ? QVariant(*v) : QVariant();
            return v.has_value();
        }
        if (type.id() == QMetaType::Bool) {
            *out = isFloating(*number) ? number->toDouble() != 0.0 : number->toLongLong() != 0;
            return true;
        }
        if (type.id() == QMetaType::Float) {
            *out = number->toFloat();
            return true;
        }
        *out = number->toDouble();
        return true;
    }
    default:
        break;
    }

    *skip = true;
    if (missing)
        return true;

    if (type.id() == QMetaType::QString) {
        if (json.typeId() == QMetaType::QString) {
            *out = json;
        } else if (json.typeId() == QMetaType::QByteArray) {
            *out = QString::fromUtf8(json.toByteArray());
        } else if (isNumber(json)) {
            *out = decimalText(json);
        } else if (json.typeId() == QMetaType::Bool) {
            *out = json.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            return true; // lists and objects do not go into a text
        }
        *skip = false;
        return true;
    }
    if (type.id() == QMetaType::QVariant) {
        if (json.typeId() == QMetaType::QString) {
            const auto number = Kit::numberFromText(json.toString());
            if (!number)
                return true; // a blank or non-numeric text is no number
            *out = *number;
        } else {
            *out = json;
        }
        *skip = false;
        return true;
    }
    if (type.id() == QMetaType::QVariantList || type.id() == QMetaType::QStringList) {
        if (json.typeId() != QMetaType::QVariantList && json.typeId() != QMetaType::QStringList)
            return true;
        *out = json;
        if (type.id() == QMetaType::QStringList)
            *out = json.toStringList();
        *skip = false;
        return true;
    }
    if (type.id() == QMetaType::QVariantMap) {
        if (json.typeId() != QMetaType::QVariantMap)
            return true;
        *out = json;
        *skip = false;
        return true;
    }
    bool isList = false;
    if (const auto nested = nestedFor(type, &isList)) {
        // A nested record or list that fails stays empty; the outer record is still made.
        QVariant value;
        if (isList ? nested->mapList(json, &value) : nested->mapSingle(json, &value)) {
            *out = value;
            *skip = false;
        }
        return true;
    }
    QVariant converted = json;
    if (converted.convert(type)) {
        *out = converted;
        *skip = false;
    }
    return true;
}

QString keyFor(const QMetaObject &meta, const char *property)
{
    const QByteArray info = QByteArrayLiteral("json:") + property;
    const int index = meta.indexOfClassInfo(info.constData());
    if (index >= 0)
        return QString::fromUtf8(meta.classInfo(index).value());
    return QString::fromUtf8(property);
}

// Q_CLASSINFO("required:<property>", "text") makes a text property required: a missing key, a
// null or a list or object in its place fails the record (an empty text is valid).
bool isRequiredText(const QMetaObject &meta, const QMetaProperty &property)
{
    if (property.metaType().id() != QMetaType::QString)
        return false;
    const QByteArray info = QByteArrayLiteral("required:") + property.name();
    return meta.indexOfClassInfo(info.constData()) >= 0;
}

struct Field
{
    QMetaProperty property;
    QString key;
    QMetaType type;
    const QMetaObject *owner = nullptr; // the class that declares the property
    int relativeIndex = 0;
    bool writable = false;
    bool requiredText = false;
};

// Writes a value of exactly the property's type (a QVariant property takes the variant itself)
// through the gadget's static meta-call, as writeOnGadget would after checking the type.
void write(void *gadget, const Field &field, QVariant &value)
{
    const bool direct = field.type.id() == QMetaType::QVariant || value.metaType() == field.type;
    if (!direct || !field.owner || !field.owner->d.static_metacall) {
        field.property.writeOnGadget(gadget, value);
        return;
    }
    int status = -1;
    int flags = 0;
    void *argv[] = { field.type.id() == QMetaType::QVariant ? static_cast<void *>(&value)
                                                            : value.data(),
                     nullptr, &status, &flags };
    field.owner->d.static_metacall(reinterpret_cast<QObject *>(gadget), QMetaObject::WriteProperty,
                                   field.relativeIndex, argv);
}

// The fields of a record type, worked out once per type, in key order (as a QVariantMap keeps
// its keys), so that a record is filled in one walk along its dictionary.
QList<Field> fieldsOf(const QMetaObject &meta)
{
    static QReadWriteLock lock;
    static QHash<const QMetaObject *, QList<Field>> plans;
    {
        QReadLocker locker(&lock);
        const auto it = plans.constFind(&meta);
        if (it != plans.cend())
            return it.value();
    }
    QList<Field> fields;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        fields.append(Field { property, keyFor(meta, property.name()), property.metaType(),
                              property.enclosingMetaObject(), property.relativePropertyIndex(),
                              property.isWritable(), isRequiredText(meta, property) });
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field &a, const Field &b) { return a.key < b.key; });
    QWriteLocker locker(&lock);
    plans.insert(&meta, fields);
    return fields; // a shared copy: cheap, and safe from later changes of the table
}

} // namespace

void registerNestedType(const NestedType &type)
{
    QWriteLocker locker(&s_lock);
    for (const auto &[metaType, isList] : { std::pair { type.single, false },
                                            std::pair { type.list, true } }) {
        s_byInterface.insert(metaType.iface(), NestedEntry { type, isList });
        // The name lives as long as the interface (static data of the library).
        if (const char *name = metaType.name())
            s_byName.insert(QByteArray::fromRawData(name, qstrlen(name)), NestedEntry { type, isList });
    }
}

std::optional<QVariantList> elements(const QVariant &json)
{
    const QVariant value = plain(json);
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    if (value.typeId() == QMetaType::QStringList)
        return value.toList();
    return std::nullopt;
}

bool fill(void *gadget, const QMetaObject &meta, const QVariant &json)
{
    const QVariant value = plain(json);
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = value.toMap();
    const QList<Field> fields = fieldsOf(meta);
    const QVariant missing;
    auto entry = map.cbegin();
    const auto end = map.cend();
    for (const Field &f : fields) {
        while (entry != end && entry.key() < f.key)
            ++entry;
        if (!f.writable)
            continue;
        const QVariant &raw = entry != end && entry.key() == f.key ? entry.value() : missing;
        QVariant converted;
        bool skip = false;
        if (!convert(f.type, isPlain(raw) ? raw : plain(raw), &converted, &skip))
            return false;
        if (f.requiredText && skip)
            return false; // no text where one is required

        if (!skip)
            write(gadget, f, converted);
    }
    return true;
}

// A text never set, a QVariant without a value or an empty nested record; numbers and flags
// always hold one.
static bool holdsNoValue(QMetaType type, const QVariant &value)
{
    switch (type.id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QVariant: {
        const QVariant inner = value.value<QVariant>();
        return !inner.isValid() || inner.isNull();
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return false;
    default:
        return !value.isValid() || value.isNull();
    }
}

QVariantMap toMap(const void *gadget, const QMetaObject &meta, UnsetFields unset)
{
    QVariantMap map;
    const QList<Field> fields = fieldsOf(meta);
    for (const Field &f : fields) {
        const QVariant value = f.property.readOnGadget(gadget);
        if (unset == UnsetFields::LeftOut && holdsNoValue(f.property.metaType(), value))
            continue;
        bool isList = false;
        if (const auto nested = nestedFor(f.property.metaType(), &isList))
            map.insert(f.key, isList ? nested->listToJson(value) : nested->singleToJson(value));
        else
            map.insert(f.key, value);
    }
    return map;
}

} // namespace Kit::RecordMapping
