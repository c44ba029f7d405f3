/*
 * Registers acountInfo, the type AcountsInfo::account maps single entries to.
 */
#include "Wallet/Models/acountInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(acountInfo)
