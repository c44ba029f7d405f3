#pragma once

#include "Cart/Models/AddressInfo.h"

#include <QVariant>

// Which of the buyer's addresses an order page shows: 100000 asks for the default one, an id for
// that address; when neither is found (or nothing was asked), the first. Nothing for no address.
namespace SubmitAddressChoice {

std::shared_ptr<AddressInfo> choose(const AddressInfoList &list, const QVariant &wanted);

} // namespace SubmitAddressChoice
