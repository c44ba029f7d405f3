/*
 * Registers ShareInfo with the record mapper through the macro below.
 */
#include "Common/Models/ShareInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShareInfo)
