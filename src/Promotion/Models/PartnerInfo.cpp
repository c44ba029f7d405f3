/*
 * Registers the partner record with the shared mapper for decoding.
 */
#include "Promotion/Models/PartnerInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PartnerInfo)
