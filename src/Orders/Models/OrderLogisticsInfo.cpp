/*
 * Registers OrderLogisticsInfo with the record mapper, from a single source file.
 */
#include "Orders/Models/OrderLogisticsInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(OrderLogisticsInfo)
