/*
 * Registers the record type of the task being published with the record mapper.
 */
#include "Bounty/Publish/Models/MoneyRewardAddModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MoneyRewardAddModel)
