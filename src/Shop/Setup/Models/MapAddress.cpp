/*
 * Converts between the JSON text of a shop address and its record. Both readers go through
 * parsedObject, but fromShopsAddress needs the complete record while detailedAddress is content
 * with one key.
 */
#include "Shop/Setup/Models/MapAddress.h"

#include "Kit/RecordMapper.h"

#include <QJsonDocument>
#include <QJsonObject>

KIT_REGISTER_RECORD(MapAddress)

namespace {

QVariant parsedObject(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // An array or broken JSON gives an invalid variant, which fromData turns into null and
    // detailedAddress into an empty string.
    return doc.isObject() ? QVariant(doc.object().toVariantMap()) : QVariant();
}

} // namespace

std::shared_ptr<MapAddress> MapAddress::fromData(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap map = data.toMap();
    for (const char *key : {"streetNumber", "streetName", "district", "city", "province", "address", "titile"}) {
        // Only the key's presence counts here: an empty value passes, a missing key refuses the
        // whole record.
        if (!map.contains(QLatin1String(key)))
            return nullptr;
    }
    return Kit::mapRecord<MapAddress>(data);
}

std::shared_ptr<MapAddress> MapAddress::fromShopsAddress(const QString &text)
{
    return fromData(parsedObject(text));
}

QString MapAddress::detailedAddress(const QString &text)
{
    const QVariant address = parsedObject(text).toMap().value(QStringLiteral("address"));
    // An "address" that is a number or null is not converted but counts as none.
    return address.typeId() == QMetaType::QString ? address.toString() : QString();
}

QString MapAddress::addressJson(const QString &address)
{
    QJsonObject object;
    if (!address.isEmpty())
        object.insert(QStringLiteral("address"), address);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
