/*
 * Hands BigPassModel to the record mapper's registration macro, outside any function.
 */
#include "Activities/PlayEarn/Models/BigPassModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(BigPassModel)
