#include "Messages/Models/MyMessageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyMessageModel)
