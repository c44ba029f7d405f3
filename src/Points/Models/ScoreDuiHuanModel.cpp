/*
 * Copies one coupon object into a record, key by key, through a single helper that skips blank
 * values. Keys match the field names except "id", which fills CuponsID.
 */
#include "Points/Models/ScoreDuiHuanModel.h"

#include "Kit/RecordMapper.h"
#include "Network/ReplyDecoding.h"
#include "Network/ReplyValue.h"

#include <type_traits>

KIT_REGISTER_RECORD(ScoreDuiHuanModel)

std::shared_ptr<ScoreDuiHuanModel> ScoreDuiHuanModel::fromJson(const QJsonObject &object)
{
    auto info = std::make_shared<ScoreDuiHuanModel>();
    const ReplyDecoding::Reader r { object };
    // The target's type decides how a value is read, so a new field needs just one more call.
    auto set = [&](const char *key, auto &target) {
        // A blank value leaves the field as constructed: an empty string or an invalid variant.
        if (r.blank(key))
            return;
        // The choice must be made at compile time, because a QVariant cannot be assigned to a
        // QString field.
        if constexpr (std::is_same_v<std::decay_t<decltype(target)>, QString>)
            target = r.text(key);
        else
            target = r.variant(key);
    };
    set("id", info->CuponsID);
    set("amount", info->amount);
    set("start_time", info->start_time);
    set("end_time", info->end_time);
    set("seller_id", info->seller_id);
    set("create_date", info->create_date);
    set("point", info->point);
    set("coupons_nums", info->coupons_nums);
    set("use_nums", info->use_nums);
    set("img", info->img);
    set("ad_img", info->ad_img);
    set("note", info->note);
    set("information", info->information);
    set("content", info->content);
    set("meet_amount", info->meet_amount);
    set("is_visible", info->is_visible);
    set("promo_code", info->promo_code);
    set("company_name", info->company_name);
    set("title", info->title);
    set("EntityState", info->EntityState);
    set("EntityKey", info->EntityKey);
    return info;
}
