/*
 * Registers the spec record with the mapper under its type.
 */
#include "Shop/Shelf/Models/ProductNorInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ProductNorInfo)
