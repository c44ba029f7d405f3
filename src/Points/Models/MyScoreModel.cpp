/*
 * Registers MyScoreModel as a record through the mapper's macro.
 */
#include "Points/Models/MyScoreModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyScoreModel)
