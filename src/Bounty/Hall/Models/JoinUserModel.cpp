/*
 * Turns one participant object of a reply into a record and reads its raw total as exact money on
 * demand.
 */
#include "Bounty/Hall/Models/JoinUserModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(JoinUserModel)

std::shared_ptr<JoinUserModel> JoinUserModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<JoinUserModel>(object);
}

Money JoinUserModel::totalValue() const
{
    return Money::fromVariant(total).value_or(Money());
}
