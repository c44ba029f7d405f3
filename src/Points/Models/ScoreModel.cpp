/*
 * Registers ScoreModel as a record through the mapper's macro.
 */
#include "Points/Models/ScoreModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ScoreModel)
