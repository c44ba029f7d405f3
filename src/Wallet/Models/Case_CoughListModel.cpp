/*
 * Registers Case_CoughListModel so that the record mapper can handle it.
 */
#include "Wallet/Models/Case_CoughListModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(Case_CoughListModel)
