/*
 * Makes installment plans, either from a reply's list or as the row for paying at once.
 */
#include "GoodsDetail/Models/GoodsStageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoodsStageModel)

int GoodsStageModel::stageNumber() const
{
    bool ok = false;
    const double value = stage_num.toDouble(&ok);
    // The fraction is cut off, so 3.7 gives 3; the text "6" gives 6.
    return ok ? int(value) : 0;
}

std::shared_ptr<GoodsStageModel> GoodsStageModel::noInstallment(bool noPlanOffered)
{
    // Rate, allcharge and the remarks stay unset, unlike the zeroed amounts.
    auto plan = std::make_shared<GoodsStageModel>();
    plan->stage_num = 0;
    plan->money = 0;
    plan->charge = 0;
    plan->allmoney = 0;
    plan->amount = 0;
    plan->isSelected = 0;
    // Otherwise the mark stays invalid, which noCanStage reads as false.
    if (noPlanOffered)
        plan->IsNoCanStage = 1;
    return plan;
}

GoodsStageModelList GoodsStageModel::plansFromReply(const QVariant &fsmst)
{
    GoodsStageModelList plans;
    if (fsmst.typeId() != QMetaType::QVariantList)
        return plans;
    for (const QVariant &item : fsmst.toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        if (auto plan = Kit::mapRecord<GoodsStageModel>(item))
            plans.append(std::move(plan));
    }
    return plans;
}
