/*
 * Registers the choice sheet's row texts with the record mapper.
 */
#include "Promotion/Models/QddShowModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(QddShowModel)
