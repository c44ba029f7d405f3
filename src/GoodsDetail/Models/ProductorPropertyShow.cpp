/*
 * Registers the ProductorPropertyShow record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/ProductorPropertyShow.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ProductorPropertyShow)
