/*
 * Turns server JSON into page items and compares their loosely typed Id with integer button tags.
 * List elements pass through fromJson one by one, and single fields set by key go through the same
 * record mapper. Both tag methods read Id through one helper, so they agree on what counts as a
 * number.
 */
#include "Home/Models/FirstPageAdsModel.h"

#include "Kit/RecordMapper.h"

#include <QMetaProperty>
#include <cmath>
#include <limits>
#include <optional>

KIT_REGISTER_RECORD(FirstPageAdsModel)

std::shared_ptr<FirstPageAdsModel> FirstPageAdsModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<FirstPageAdsModel>(object);
}

QList<std::shared_ptr<FirstPageAdsModel>> FirstPageAdsModel::listFromJson(const QVariant &list)
{
    QList<std::shared_ptr<FirstPageAdsModel>> items;
    if (list.typeId() != QMetaType::QVariantList)
        return items;
    const QVariantList elements = list.toList();
    items.reserve(elements.size());
    for (const QVariant &element : elements) {
        if (auto item = fromJson(element))
            items.append(std::move(item));
    }
    return items;
}

void FirstPageAdsModel::setValue(const QVariant &value, const QString &key)
{
    const QMetaObject &meta = staticMetaObject;
    const int index = meta.indexOfProperty(key.toUtf8().constData());
    if (index < 0)
        return;
    QVariantMap one { { key, value } };
    // Mapping a one-entry map into a temporary record leaves the type conversion to the mapper;
    // only that property is then copied, so the other fields keep their values.
    auto single = Kit::mapRecord<FirstPageAdsModel>(one);
    if (single)
        meta.property(index).writeOnGadget(this, meta.property(index).readOnGadget(single.get()));
}

namespace {

// The number `Id` holds, or nothing (absent, null, a text that is no number).
std::optional<double> homeAdsIdNumber(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = id.toDouble(&ok);
    // Texts such as "nan" or "inf" convert successfully in Qt, so they need their own check.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

int FirstPageAdsModel::tagValue() const
{
    const auto value = homeAdsIdNumber(Id);
    if (!value)
        return 0;
    const double whole = std::trunc(*value);
    // Checked before the cast, because converting an out-of-range double to int is undefined: 12.7
    // gives 12, 3000000000 gives 0.
    if (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min())
        return 0;
    return int(whole);
}

bool FirstPageAdsModel::matchesTag(int tag) const
{
    const auto value = homeAdsIdNumber(Id);
    // Compares without truncating: an Id of 12.7 has tagValue 12 but does not match tag 12.
    return value && *value == double(tag);
}
