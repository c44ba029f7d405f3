/*
 * Registers ScrollGoodsModel with the record mapper through the macro below.
 */
#include "Common/Models/ScrollGoodsModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ScrollGoodsModel)
