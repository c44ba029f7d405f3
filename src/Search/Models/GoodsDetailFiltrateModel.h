#pragma once

#include "Search/Models/GoodsDetailSellPolicyModel.h"

// A goods-list filter: the chosen policies in the order of choosing and the price range as
// typed. `isEdit` says whether it restricts anything.
class GoodsDetailFiltrateModel
{
public:
    bool isEdit = false;
    GoodsDetailSellPolicyModelList SellPolicyArr;
    QString Max_Price;
    QString Min_Price;
};
