/*
 * Registers the ProductInfo record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/ProductInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ProductInfo)
