/*
 * Registers the home floor record with Kit's record mapper.
 */
#include "Home/Models/Buy_List_Model.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(Buy_List_Model)
