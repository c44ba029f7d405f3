/*
 * Registers the promotion task record and decodes reply lists through the shared mapper.
 */
#include "Promotion/Models/BountyInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(BountyInfo)

std::optional<QList<std::shared_ptr<BountyInfo>>> BountyInfo::listFromData(const QVariant &data)
{
    return Kit::mapRecordList<BountyInfo>(data);
}
