#include "Messages/Models/KFInfoModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(KFInfoModel)
