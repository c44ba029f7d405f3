/*
 * Registers the option record with the mapper and converts a list value into shared options, in
 * the list's order.
 */
#include "Bounty/Publish/Models/MoneyRewardTypeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MoneyRewardTypeModel)

MoneyRewardTypeModelList MoneyRewardTypeModel::listFrom(const QVariant &list)
{
    MoneyRewardTypeModelList out;
    if (list.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &element : list.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        // An element the mapper gives nothing for is dropped, so the result holds no null
        // pointers.
        if (auto option = Kit::mapRecord<MoneyRewardTypeModel>(element))
            out.append(option);
    }
    return out;
}
