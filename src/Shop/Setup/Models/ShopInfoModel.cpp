/*
 * Registers the certification record and maps it from a variant map, refusing any other type.
 */
#include "Shop/Setup/Models/ShopInfoModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShopInfoModel)

std::shared_ptr<ShopInfoModel> ShopInfoModel::fromData(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<ShopInfoModel>(data);
}
