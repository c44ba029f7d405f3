/*
 * Registers PayInfo with the record mapper, from a single source file.
 */
#include "Orders/Models/PayInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PayInfo)
