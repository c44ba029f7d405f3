/*
 * Registers the task detail record and decodes lists of entries through the shared mapper.
 */
#include "Promotion/Models/WealthTaskDetail.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(WealthTaskDetail)

std::optional<QList<std::shared_ptr<WealthTaskDetail>>> WealthTaskDetail::listFromData(const QVariant &data)
{
    return Kit::mapRecordList<WealthTaskDetail>(data);
}
