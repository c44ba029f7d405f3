#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDeailVendorModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The service row: "服务", "提示" and, for goods paid with pocket money only, "说明" blocks.
class GoodsDetailServiceCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailServiceCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDeailVendorModelList &vendors);

    int IsAllCoungh = 0;
    void setIsAllCoungh(int value) { IsAllCoungh = value; }
    QList<QPointer<Kit::Label>> blockTitles;
};
