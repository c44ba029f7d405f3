/*
 * Registers the record and writes it as a request map, passing the id on in its own variant type.
 */
#include "Shop/Shelf/Models/GoodSJInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoodSJInfo)

QVariantMap GoodSJInfo::toDictionary() const
{
    QVariantMap out { { QStringLiteral("products_id"), products_id },
                      { QStringLiteral("price"), price } };
    if (!products_no.isNull())
        out.insert(QStringLiteral("products_no"), products_no);
    return out;
}
