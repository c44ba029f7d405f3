/*
 * Registers the invitation share record with the shared record mapper.
 */
#include "Promotion/Models/ShareQddModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(ShareQddModel)
