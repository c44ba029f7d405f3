/*
 * Registers the image entry type with the record mapper, nothing more.
 */
#include "Bounty/Hall/Models/imageStrModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(imageStrModel)
