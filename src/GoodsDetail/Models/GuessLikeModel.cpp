/*
 * Registers the GuessLikeModel record through the macro from the record mapper header.
 */
#include "GoodsDetail/Models/GuessLikeModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GuessLikeModel)
