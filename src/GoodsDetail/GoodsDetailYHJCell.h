#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDetailCouponModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The coupon row: "领劵" and one tag per coupon that fits before W − 120 (red unclaimed, light grey claimed).
class GoodsDetailYHJCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailYHJCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDetailCouponModelList &coupons);

    QList<QPointer<Kit::Label>> tags; // the shown tags, in order
};
