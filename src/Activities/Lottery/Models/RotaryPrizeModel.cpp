/*
 * Registers RotaryPrizeModel with Kit's record mapper through the registration macro.
 */
#include "Activities/Lottery/Models/RotaryPrizeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(RotaryPrizeModel)
