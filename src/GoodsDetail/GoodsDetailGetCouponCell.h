#pragma once

#include "GoodsDetail/GoodsDetailDashedLine.h"
#include "GoodsDetail/Models/GoodsDetailCouponModel.h"
#include "Kit/TableViewCell.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// One coupon of the coupon sheet as a two-part ticket: value and condition on the left,
// description, code and validity on the right; grey once claimed.
class GoodsDetailGetCouponCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailGetCouponCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const std::shared_ptr<GoodsDetailCouponModel> &model);
    // A dashed line from the rectangle's top left, as long as it is wide.
    static GoodsDetailDashedLine *imaginaryLine(const QRectF &line, Kit::View *superView, const QColor &color);

    QPointer<Kit::Label> NoLab;
    QPointer<Kit::Label> UseFrameLab;
    QPointer<Kit::Label> UseTimeLab;
    QPointer<Kit::Label> PriceLab;
    QPointer<Kit::Label> UseCondition;
    QPointer<Kit::ImageView> BGIMG;
    QPointer<Kit::ImageView> BGIMGView;
    QPointer<Kit::ImageView> BGIMGView2;
    QString leftPicture; // the pictures shown, by name
    QString rightPicture;
};
