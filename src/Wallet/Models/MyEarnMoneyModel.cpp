/*
 * Registers MyEarnMoneyModel with the mapper from one source file.
 */
#include "Wallet/Models/MyEarnMoneyModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyEarnMoneyModel)
