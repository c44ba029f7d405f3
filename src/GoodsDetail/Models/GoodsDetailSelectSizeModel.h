#pragma once

#include "GoodsDetail/Models/GoodsDetailSpecModel.h"

// One product as the spec sheet matches it: its spec values, product id and stock.
class GoodsDetailSelectSizeModel
{
public:
    GoodsDetailSpecModelList ModelArr;
    QVariant Goodid;
    QVariant store_nums;
};

using GoodsDetailSelectSizeModelList = QList<std::shared_ptr<GoodsDetailSelectSizeModel>>;
