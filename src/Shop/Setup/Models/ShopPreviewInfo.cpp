/*
 * Registers ShopPreviewInfo with the record mapper, so overviews can be mapped.
 */
#include "Shop/Setup/Models/ShopPreviewInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShopPreviewInfo)
