/*
 * Registers RotaryResult with Kit's record mapper through the registration macro.
 */
#include "Activities/Lottery/Models/RotaryResult.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(RotaryResult)
