#pragma once

#include "Search/Models/GoodsDetailFiltrateModel.h"

#include <QVariantMap>

// The parameters of one goods-list page ("get_goods_list_all"): keyword or brand mode, the
// order, the page and the filter in force. Absent values are left out.
struct GoodsListQuery
{
    bool IsBrand = false;
    QString KeyWord;
    QVariant Brand_id;
    int Sort = 0;
    int OffSet = 1;
    QVariant sellerId;
    GoodsDetailFiltrateModel filter;

    QVariantMap params() const;
    // Every chosen policy's id followed by a comma ("12,15,"); empty without policies.
    static QString screenIds(const GoodsDetailSellPolicyModelList &policies);
};
