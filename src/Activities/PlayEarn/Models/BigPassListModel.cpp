#include "Activities/PlayEarn/Models/BigPassListModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(BigPassListModel)
