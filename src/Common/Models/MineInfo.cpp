/*
 * Registers MineInfo with the record mapper through the macro below.
 */
#include "Common/Models/MineInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MineInfo)
