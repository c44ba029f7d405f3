/*
 * Registers OrderInfo with the record mapper, from a single source file.
 */
#include "Orders/Models/OrderInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(OrderInfo)
