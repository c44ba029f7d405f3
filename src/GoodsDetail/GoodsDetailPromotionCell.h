#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDetailPromotionModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The promotion row: "促销" and one line per promotion (icon and text).
class GoodsDetailPromotionCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailPromotionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDetailPromotionModelList &promotions);

};
