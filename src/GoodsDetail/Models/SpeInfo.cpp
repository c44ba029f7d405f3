/*
 * Registers the SpeInfo record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/SpeInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(SpeInfo)
