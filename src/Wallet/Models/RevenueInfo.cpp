/*
 * Registers RevenueInfo with the record mapper, once for the program.
 */
#include "Wallet/Models/RevenueInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(RevenueInfo)
