/*
 * Registers MyPrizeModel with Kit's record mapper through the registration macro.
 */
#include "Activities/Lottery/Models/MyPrizeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyPrizeModel)
