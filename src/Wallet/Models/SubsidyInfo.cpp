/*
 * Registers SubsidyInfo with the record mapper, separately from its declaration.
 */
#include "Wallet/Models/SubsidyInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(SubsidyInfo)
