/*
 * Turns a category reply into records, leaving the reply checks to
 * `MultilevelReplies::dataObjects` and dropping objects the mapper gives no record for.
 */
#include "Search/Models/GoodsFLModel.h"

#include "Kit/RecordMapper.h"
#include "Search/Models/MultilevelModels.h"

KIT_REGISTER_RECORD(GoodsFLModel)

GoodsFLModelList GoodsFLModel::fromReply(const QVariant &reply)
{
    GoodsFLModelList out;
    for (const QVariantMap &object : MultilevelReplies::dataObjects(reply)) {
        if (auto record = Kit::mapRecord<GoodsFLModel>(object))
            out.append(record);
    }
    return out;
}
