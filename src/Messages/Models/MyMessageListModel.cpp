#include "Messages/Models/MyMessageListModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyMessageListModel)
