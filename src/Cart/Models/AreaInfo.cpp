#include "Cart/Models/AreaInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AreaInfo)
