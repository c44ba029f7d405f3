/*
 * Registers OrderListMine with the record mapper, from a single source file.
 */
#include "Orders/Models/OrderListMine.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(OrderListMine)
