/*
 * Registers ShakeShake with Kit's record mapper through the registration macro.
 */
#include "Activities/Lottery/Models/ShakeShake.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShakeShake)
