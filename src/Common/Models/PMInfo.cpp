/*
 * Answers the goods flag questions by comparing a loosely typed flag with one exact number,
 * through a single helper.
 */
#include "Common/Models/PMInfo.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

KIT_REGISTER_RECORD(PMInfo)

namespace {
// An empty flag fails before the number is read, so it matches no value.
bool flagIs(const QVariant &flag, int value)
{
    return !ShareMethod::isEmpty(flag) && ReplyValue::intValue(flag) == value;
}
} // namespace

bool PMInfo::ISSpecialPrice() const
{
    return flagIs(zis_special_price, 1);
}

bool PMInfo::isCX() const
{
    return flagIs(zis_special_price, 2);
}

bool PMInfo::isXG() const
{
    return flagIs(is_xg, 1);
}

bool PMInfo::isCaswDough() const
{
    return flagIs(is_virtual, 1);
}

bool PMInfo::isAllCaswDough() const
{
    return flagIs(is_virtual, 2);
}
