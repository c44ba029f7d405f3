#include "Points/Models/ScoreDuiHuanModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ScoreDuiHuanModel)
