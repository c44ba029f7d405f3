#include "Messages/Models/ChatInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ChatInfo)
