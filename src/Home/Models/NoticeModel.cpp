/*
 * Registers the seller's notice record with Kit's record mapper.
 */
#include "Home/Models/NoticeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(NoticeModel)
