/*
 * Turns account replies into records, checking the list's type before the whole reply is mapped.
 */
#include "Wallet/Models/AcountsInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AcountsInfo)

std::shared_ptr<AcountsInfo> AcountsInfo::fromData(const QVariant &data)
{
    // A reply that is no map gives an empty map here, hence an invalid value and a null result.
    const QVariant list = data.toMap().value(QStringLiteral("acount"));
    if (list.typeId() != QMetaType::QVariantList)
        return nullptr;
    return Kit::mapRecord<AcountsInfo>(data);
}

std::shared_ptr<acountInfo> AcountsInfo::account(const QVariant &entry)
{
    return Kit::mapRecord<acountInfo>(entry);
}
