/*
 * Registers the shop header record with Kit's record mapper, which fills it from a JSON object.
 */
#include "Plaza/ShopFront/Models/ShopMessageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShopMessageModel)

std::shared_ptr<ShopMessageModel> ShopMessageModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<ShopMessageModel>(object);
}
