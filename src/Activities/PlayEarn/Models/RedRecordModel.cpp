/*
 * Builds a hand-out record from a reply object: amount, counts, id and type stay variants, while
 * the remaining values become text, empty when missing or null.
 */
#include "Activities/PlayEarn/Models/RedRecordModel.h"

namespace {

QString recordText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::shared_ptr<RedRecordModel> RedRecordModel::fromMap(const QVariantMap &map)
{
    auto model = std::make_shared<RedRecordModel>();
    model->amount = map.value(QStringLiteral("amount"));
    model->receive_count = map.value(QStringLiteral("receive_count"));
    model->total_count = map.value(QStringLiteral("total_count"));
    model->share_id = map.value(QStringLiteral("share_id"));
    // Left unconverted so that a missing type differs from 0: RedRecordRules::state gives an empty
    // state for null but "being received" for 0.
    model->type = map.value(QStringLiteral("type"));
    model->time = recordText(map.value(QStringLiteral("time")));
    model->endtime = recordText(map.value(QStringLiteral("endtime")));
    model->red_coding = recordText(map.value(QStringLiteral("red_coding")));
    model->contents = recordText(map.value(QStringLiteral("contents")));
    return model;
}
