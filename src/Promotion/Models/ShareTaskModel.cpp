/*
 * Registers the share task record and decodes reply lists through the shared mapper.
 */
#include "Promotion/Models/ShareTaskModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShareTaskModel)

std::optional<QList<std::shared_ptr<ShareTaskModel>>> ShareTaskModel::listFromData(const QVariant &data)
{
    return Kit::mapRecordList<ShareTaskModel>(data);
}
