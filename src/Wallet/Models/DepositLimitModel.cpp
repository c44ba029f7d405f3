/*
 * Makes DepositLimitModel known to the mapper through its declared properties.
 */
#include "Wallet/Models/DepositLimitModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(DepositLimitModel)
