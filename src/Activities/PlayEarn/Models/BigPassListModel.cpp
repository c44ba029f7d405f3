/*
 * Turns one server record into a BigPassListModel and registers the type with the record mapper.
 * Text members pass through stageText, while the others keep the raw QVariant, so a missing key
 * stays an invalid value and can be told from a 0.
 */
#include "Activities/PlayEarn/Models/BigPassListModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(BigPassListModel)

namespace {

// Text fields take texts, and numbers written out; anything else leaves them empty.
QString stageText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    // A missing key arrives as an invalid variant and ends here. So does a bool, which toString()
    // would have written as "true" or "false".
    default:
        return QString();
    }
}

} // namespace

std::shared_ptr<BigPassListModel> BigPassListModel::fromMap(const QVariantMap &map, bool withTake)
{
    auto stage = std::make_shared<BigPassListModel>();
    stage->Id = map.value(QStringLiteral("Id"));
    stage->mast_id = map.value(QStringLiteral("mast_id"));
    stage->state = map.value(QStringLiteral("state"));
    stage->createtime = stageText(map.value(QStringLiteral("createtime")));
    stage->updatetime = stageText(map.value(QStringLiteral("updatetime")));
    stage->no = map.value(QStringLiteral("no"));
    stage->finishedcount = map.value(QStringLiteral("finishedcount"));
    stage->totalcount = map.value(QStringLiteral("totalcount"));
    stage->todaycount = map.value(QStringLiteral("todaycount"));
    stage->type_id = map.value(QStringLiteral("type_id"));
    stage->amount = map.value(QStringLiteral("amount"));
    stage->EntityState = map.value(QStringLiteral("EntityState"));
    stage->detal_name = stageText(map.value(QStringLiteral("detal_name")));
    stage->detal_request = stageText(map.value(QStringLiteral("detal_request")));
    // Without the flag is_take keeps its default, even if the map holds that key.
    if (withTake)
        stage->is_take = map.value(QStringLiteral("is_take"));
    return stage;
}
