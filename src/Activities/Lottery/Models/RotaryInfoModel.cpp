/*
 * Registers RotaryInfoModel with Kit's record mapper through the registration macro.
 */
#include "Activities/Lottery/Models/RotaryInfoModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(RotaryInfoModel)
