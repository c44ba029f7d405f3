/*
 * Hands RedDetailInfo to the record mapper's registration macro, outside any function.
 */
#include "Activities/PlayEarn/Models/RedDetailInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(RedDetailInfo)
