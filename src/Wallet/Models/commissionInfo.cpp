/*
 * Registers commissionInfo with the kit's record mapper at file scope.
 */
#include "Wallet/Models/commissionInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(commissionInfo)
