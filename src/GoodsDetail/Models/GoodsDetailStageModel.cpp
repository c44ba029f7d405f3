/*
 * Parses an installment rule from its JSON text and answers every failure with a fresh empty rule,
 * so callers need no null check.
 */
#include "GoodsDetail/Models/GoodsDetailStageModel.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoodsDetailStageInfoModel)
KIT_REGISTER_RECORD(GoodsDetailStageModel)

std::shared_ptr<GoodsDetailStageModel> GoodsDetailStageModel::fromText(const QString &text)
{
    const QVariant parsed = ShareMethod::getArrayOrDic(text);
    if (ShareMethod::isEmpty(parsed) || parsed.typeId() != QMetaType::QVariantMap)
        return std::make_shared<GoodsDetailStageModel>();
    auto rule = Kit::mapRecord<GoodsDetailStageModel>(parsed);
    // The mapper may return null even for an object, hence the second fallback.
    return rule ? rule : std::make_shared<GoodsDetailStageModel>();
}
