/*
 * Registers IncomeInfo with the record mapper, outside the shared header.
 */
#include "Wallet/Models/IncomeInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(IncomeInfo)
