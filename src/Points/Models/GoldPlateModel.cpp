/*
 * Turns the "goldstamps" value of a reply into ticket records: listFrom() checks the shape of the
 * list and passes each object to fromElement(). Identifier, amounts and state stay variants, while
 * dates and button text become strings.
 */
#include "Points/Models/GoldPlateModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoldPlateModel)

namespace {

// Null and absent values both give an empty string; a number gives its text, such as 12 to "12".
QString goldRecordText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::shared_ptr<GoldPlateModel> GoldPlateModel::fromElement(const QVariantMap &element)
{
    auto record = std::make_shared<GoldPlateModel>();
    record->goldID = element.value(QStringLiteral("goldSpId"));
    record->amount = element.value(QStringLiteral("amount"));
    record->totalamount = element.value(QStringLiteral("totalamount"));
    record->state = element.value(QStringLiteral("state"));
    record->beginDt = goldRecordText(element.value(QStringLiteral("beginDt")));
    record->endDt = goldRecordText(element.value(QStringLiteral("endDt")));
    record->btn_txt = goldRecordText(element.value(QStringLiteral("btn_txt")));
    return record;
}

GoldPlateModelList GoldPlateModel::listFrom(const QVariant &goldstamps)
{
    GoldPlateModelList records;
    if (goldstamps.typeId() != QMetaType::QVariantList)
        return records;
    // Order is kept and duplicates stay; a list of object, number, object yields two records.
    for (const QVariant &element : goldstamps.toList()) {
        if (element.typeId() == QMetaType::QVariantMap)
            records.append(fromElement(element.toMap()));
    }
    return records;
}
