/*
 * Registers ZJInfo with the record mapper through the macro below.
 */
#include "Common/Models/ZJInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ZJInfo)
