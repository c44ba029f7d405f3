/*
 * Registers the postage and invoice record type with the record mapper.
 */
#include "Checkout/Models/PostageModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PostageModel)
