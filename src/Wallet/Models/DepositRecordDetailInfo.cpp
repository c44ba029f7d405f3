/*
 * Registers DepositRecordDetailInfo with the mapper, apart from its header.
 */
#include "Wallet/Models/DepositRecordDetailInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(DepositRecordDetailInfo)
