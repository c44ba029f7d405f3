/*
 * Registers the record that pairs share data with its row.
 */
#include "Promotion/Models/QddAllModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(QddAllModel)
