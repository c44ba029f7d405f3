/*
 * Reads hot words from either reply shape by first reducing both to one list; a missing "Data"
 * fails the list check.
 */
#include "Search/Models/KeyWordModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(KeyWordModel)

KeyWordModelList KeyWordModel::fromReply(const QVariant &reply)
{
    QVariant list = reply;
    if (reply.typeId() == QMetaType::QVariantMap)
        list = reply.toMap().value(QStringLiteral("Data"));
    if (list.typeId() != QMetaType::QVariantList)
        return {};
    return Kit::mapRecordList<KeyWordModel>(list).value_or(KeyWordModelList());
}
