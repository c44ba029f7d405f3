#pragma once

#include "GoodsDetail/Models/GoodsDetailProductsModel.h"

// The spec sheet's current choice, shared with the goods page: product, quantity and the spec
// text shown after "已选".
class GoodsDetailSizeBackModel
{
public:
    std::shared_ptr<GoodsDetailProductsModel> Model;
    int SelectNum = 0;
    QString SizeStr;

    // Takes the product and quantity and writes `SizeStr`: the product's values joined by "，",
    // then "，<quantity>件" (the quantity alone without values).
    void apply(const std::shared_ptr<GoodsDetailProductsModel> &product, int quantity);
    static QString sizeText(const GoodsDetailProductsModel *product, int quantity);
};
