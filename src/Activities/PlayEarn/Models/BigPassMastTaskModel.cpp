/*
 * Hands BigPassMastTaskModel to the record mapper's registration macro, outside any function.
 */
#include "Activities/PlayEarn/Models/BigPassMastTaskModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(BigPassMastTaskModel)
