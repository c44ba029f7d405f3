/*
 * Registers the wealth task record and decodes reply lists through the shared mapper.
 */
#include "Promotion/Models/WealthTask.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(WealthTask)

std::optional<QList<std::shared_ptr<WealthTask>>> WealthTask::listFromData(const QVariant &data)
{
    return Kit::mapRecordList<WealthTask>(data);
}
