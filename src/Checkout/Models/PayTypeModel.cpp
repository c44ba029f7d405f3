/*
 * Registers the pay channel's record type with the record mapper.
 */
#include "Checkout/Models/PayTypeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PayTypeModel)
