/*
 * Registers AccountOverviewInfo with the record mapper, once, outside the header.
 */
#include "Wallet/Models/AccountOverviewInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AccountOverviewInfo)
