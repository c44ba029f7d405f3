#include "Messages/Models/ShopSellesColleageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShopSellesColleageModel)
