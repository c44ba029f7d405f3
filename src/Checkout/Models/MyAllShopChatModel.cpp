/*
 * Registers the shop group's record type with the record mapper.
 */
#include "Checkout/Models/MyAllShopChatModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyAllShopChatModel)
