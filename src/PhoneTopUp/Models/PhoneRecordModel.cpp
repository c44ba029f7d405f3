/*
 * Hands the top-up order record to the record mapper's registration macro.
 */
#include "PhoneTopUp/Models/PhoneRecordModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PhoneRecordModel)
