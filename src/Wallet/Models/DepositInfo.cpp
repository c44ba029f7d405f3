/*
 * Registers DepositInfo with the record mapper in a single source file.
 */
#include "Wallet/Models/DepositInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(DepositInfo)
