/*
 * Registers CustomInfo with the record mapper, so customer records can be mapped.
 */
#include "Shop/Setup/Models/CustomInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(CustomInfo)
