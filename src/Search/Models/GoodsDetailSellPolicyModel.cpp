/*
 * Registers the sales policy record with the record mapper, nothing more.
 */
#include "Search/Models/GoodsDetailSellPolicyModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoodsDetailSellPolicyModel)
