/*
 * Turns the data object of an activity reply into a PlayAndEarnModel. fromData reads each key
 * through one of two helpers: playEarnValue keeps the value's own type, and playEarnText builds on
 * it to give a text.
 */
#include "Activities/PlayEarn/PlayAndEarnFill.h"

#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Common/Community/ShareMethod.h"

#include <QVariantMap>

namespace PlayAndEarnFill {

namespace {

// A value of the reply as the field keeps it: null stays empty.
QVariant playEarnValue(const QVariantMap &data, const char *key)
{
    // Qt hands over a JSON null as a valid variant holding nullptr; making it an invalid one lets
    // playEarnText catch missing and null values with isValid() alone.
    const QVariant value = data.value(QLatin1String(key));
    return value.isNull() ? QVariant() : value;
}

// The number 12 gives "12"; an object, a list or a missing key gives an empty text.
QString playEarnText(const QVariantMap &data, const char *key)
{
    const QVariant value = playEarnValue(data, key);
    if (!value.isValid() || value.typeId() == QMetaType::QVariantMap
        || value.typeId() == QMetaType::QVariantList)
        return QString();
    return value.toString();
}

} // namespace

std::shared_ptr<PlayAndEarnModel> fromData(const QVariant &data)
{
    // Checked before toMap(), which would turn a wrong type into an empty map and so yield an item
    // with empty fields instead of null.
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap map = data.toMap();
    auto item = std::make_shared<PlayAndEarnModel>();
    item->Pid = playEarnValue(map, "id");
    item->title = playEarnText(map, "title");
    item->note = playEarnText(map, "note");
    item->goods_id = playEarnValue(map, "goods_id");
    item->share_url = ShareMethod::unescapedAddress(playEarnText(map, "share_url"));
    item->type = playEarnValue(map, "type");
    item->share_img = ShareMethod::unescapedAddress(playEarnText(map, "share_img"));
    item->sid = playEarnValue(map, "sid");
    item->url_address = ShareMethod::unescapedAddress(playEarnText(map, "url_address"));
    item->link_url = ShareMethod::unescapedAddress(playEarnText(map, "link_url"));
    return item;
}

} // namespace PlayAndEarnFill
