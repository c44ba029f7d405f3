/*
 * One pass over the list returns at the first match and otherwise falls back to the first non-null
 * address.
 */
#include "Checkout/SubmitAddressChoice.h"

#include "Common/Community/ShareMethod.h"
#include "Network/ReplyValue.h"

std::shared_ptr<AddressInfo> SubmitAddressChoice::choose(const AddressInfoList &list, const QVariant &wanted)
{
    const bool wantsDefault = ReplyValue::isNumber(wanted) && wanted.toLongLong() == 100000;
    std::shared_ptr<AddressInfo> first;
    for (const auto &address : list) {
        if (!address)
            continue;
        if (!first)
            first = address;
        // Ids are compared as text, so a number 5 and a string "5" select the same address.
        if (wantsDefault ? ReplyValue::intValue(address->address_default) == 1
                         : (!ShareMethod::isEmpty(wanted) && ReplyValue::text(address->address_id) == ReplyValue::text(wanted)))
            return address;
    }
    return first;
}
