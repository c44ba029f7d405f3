/*
 * Registers the payment message's record type with the record mapper.
 */
#include "Checkout/Models/PayMessageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PayMessageModel)
