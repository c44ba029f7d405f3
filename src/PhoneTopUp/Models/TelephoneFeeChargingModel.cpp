/*
 * Hands the top-up offer record to the record mapper's registration macro.
 */
#include "PhoneTopUp/Models/TelephoneFeeChargingModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(TelephoneFeeChargingModel)
