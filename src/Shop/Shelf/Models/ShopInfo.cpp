/*
 * Registers the shelf goods record with the mapper under its type.
 */
#include "Shop/Shelf/Models/ShopInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShopInfo)
