/*
 * Registers the ShowInfo record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/ShowInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShowInfo)
