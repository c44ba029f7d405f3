/*
 * Registers the coupon record with the kit's record mapper through its macro.
 */
#include "Cart/Models/YHJModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(YHJModel)
