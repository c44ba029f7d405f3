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
    // "有效期：<begin>至<end>".
    static QString GetTimeFromBeginTimeStr(const QString &begin, const QString &end);
    // A server date text as "yyyy-MM-dd" in the device's zone; empty when it holds no date.
    static QString BackTimeStr(const QString &text);
    // "￥%.f" and "满%.f元可用": whole yuan, rounded as that format rounds.
    static QString priceText(const QVariant &amount);
    static QString conditionText(const QVariant &meetAmount);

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
