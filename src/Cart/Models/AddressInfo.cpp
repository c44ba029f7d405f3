#include "Cart/Models/AddressInfo.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AddressInfo)

QString AddressInfo::oneLineAddress() const
{
    // Unset fields read as the empty text.
    return province_name + city_name + area_name + address;
}

QString AddressInfo::maskedCardNo() const
{
    return ShareMethod::CardNoHandle(card_no.isNull() ? QStringLiteral("") : card_no);
}
