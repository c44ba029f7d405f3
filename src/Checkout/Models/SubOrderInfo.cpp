/*
 * Registers the order header's record type with the record mapper.
 */
#include "Checkout/Models/SubOrderInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(SubOrderInfo)
