/*
 * Maps one participation object to a record; callers get a null pointer for anything but an
 * object.
 */
#include "Bounty/Hall/Models/TaskAnnouJoinModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(TaskAnnouJoinModel)

std::shared_ptr<TaskAnnouJoinModel> TaskAnnouJoinModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<TaskAnnouJoinModel>(object);
}
