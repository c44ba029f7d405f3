/*
 * Registers the PutawayInfo record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/PutawayInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PutawayInfo)
