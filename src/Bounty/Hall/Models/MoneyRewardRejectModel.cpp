/*
 * Maps a reply's participation object to a record; a value that is no object gives a null pointer.
 */
#include "Bounty/Hall/Models/MoneyRewardRejectModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MoneyRewardRejectModel)

std::shared_ptr<MoneyRewardRejectModel> MoneyRewardRejectModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<MoneyRewardRejectModel>(object);
}
