/*
 * Registers AdsModel with the record mapper through the macro below.
 */
#include "Common/Models/AdsModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AdsModel)
