/*
 * Registers HBCountModel with the record mapper through the macro below.
 */
#include "Common/Models/HBCountModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(HBCountModel)
