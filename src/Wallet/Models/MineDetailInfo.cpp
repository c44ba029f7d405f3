/*
 * Registers MineDetailInfo, including its renamed keys, with the record mapper.
 */
#include "Wallet/Models/MineDetailInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MineDetailInfo)
