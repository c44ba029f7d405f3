/*
 * Draws a coupon as two pictures side by side with the texts laid on them. The constructor fixes
 * the whole layout from the screen's width; filling only swaps texts, pictures and colours, so a
 * reused cell needs no new views. The texts come ready made from GoodsDetailCouponRules, and the
 * claimed state of the model picks between the red and the grey look.
 */
#include "GoodsDetail/GoodsDetailGetCouponCell.h"

#include "GoodsDetail/GoodsDetailCouponRules.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {
const QColor kCouponBand(240, 240, 240);
const QColor kCouponSeparator(247, 247, 247);
const QColor kCouponGrey(116, 116, 116);

Kit::Label *couponLabel(Kit::View *parent, const QRectF &frame, double size, const QColor &color,
                        Qt::Alignment alignment)
{
    auto *l = new Kit::Label(frame);
    l->setFont(Kit::systemFont(size));
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Qt::transparent);
    parent->addSubview(l);
    return l;
}

} // namespace

GoodsDetailGetCouponCell::GoodsDetailGetCouponCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kCouponBand);
    const double W = Kit::Screen::width();
    // The two parts, a and 1.67 a wide, add up to 2.67 a, which is the screen less 10 points on
    // each side. At W = 287 they are 100 and 167 wide and end at 277.
    const double a = (W - 20) / 2.67;
    const double t = a / 1.2;
    const double b = 1.67 * a;

    BGIMG = new Kit::ImageView(QRectF());
    BGIMG->setHidden(true);
    contentView()->addSubview(BGIMG);
    // The 5 points above, with 5 left below, make up the 10 that the coupon sheet's rowHeight adds
    // to the ticket.
    BGIMGView = new Kit::ImageView(QRectF(10, 5, a, t));
    contentView()->addSubview(BGIMGView);
    BGIMGView2 = new Kit::ImageView(QRectF(10 + a, 5, b, t));
    contentView()->addSubview(BGIMGView2);

    // The texts are children of the picture views, so their frames count from the picture's corner
    // and not from the cell's.
    PriceLab = couponLabel(BGIMGView, QRectF(0, 0, a, t - 30), 40, Qt::white, Qt::AlignCenter);
    // The dashes lie directly above the bottom strip of 30 points; the right part uses the same
    // offset, so the two lines meet at one height.
    imaginaryLine(QRectF(10, t - 31, a - 20, 1), BGIMGView, Qt::white);
    UseCondition = couponLabel(BGIMGView, QRectF(0, t - 30, a, 30), 11, Qt::white, Qt::AlignCenter);
    UseCondition->setAdjustsFontSizeToFitWidth(true);

    UseFrameLab = couponLabel(BGIMGView2, QRectF(10, 5, b - 20, 30), 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    UseFrameLab->setNumberOfLines(0);
    UseFrameLab->setAdjustsFontSizeToFitWidth(true);
    NoLab = couponLabel(BGIMGView2, QRectF(10, 45, b - 20, 40), 18, Qt::red, Qt::AlignLeft | Qt::AlignVCenter);
    imaginaryLine(QRectF(10, t - 31, b - 20, 1), BGIMGView2, kCouponSeparator);
    UseTimeLab = couponLabel(BGIMGView2, QRectF(10, t - 30, b - 20, 30), 10, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
}

GoodsDetailDashedLine *GoodsDetailGetCouponCell::imaginaryLine(const QRectF &line, Kit::View *superView,
                                                                const QColor &color)
{
    // The rectangle's own height is ignored; the view is made 1 high.
    auto *dashes = new GoodsDetailDashedLine(QRectF(line.x(), line.y(), line.width(), 1), color);
    superView->addSubview(dashes);
    return dashes;
}

void GoodsDetailGetCouponCell::FillCellWithModel(const std::shared_ptr<GoodsDetailCouponModel> &model)
{
    // Without a model the ticket keeps its last content.
    if (!model)
        return;
    PriceLab->setText(GoodsDetailCouponRules::priceText(model->amount));
    UseCondition->setText(GoodsDetailCouponRules::conditionText(model->meet_amount));
    UseFrameLab->setText(model->content);
    NoLab->setText(GoodsDetailCouponRules::codeText(model->promo_code));
    UseTimeLab->setText(GoodsDetailCouponRules::GetTimeFromBeginTimeStr(model->begin_date, model->end_date));
    // Both states set every picture and colour that differs, because a reused cell may last have
    // shown a coupon in the other state.
    const bool claimed = model->isClaimed();
    leftPicture = claimed ? QStringLiteral("pic_coupon_pressed_gray") : QStringLiteral("pic_coupon_normal_red");
    rightPicture = claimed ? QStringLiteral("pic_coupon_pressed_gray_white") : QStringLiteral("pic_coupon_normal_red_white");
    BGIMGView->setImageNamed(leftPicture);
    BGIMGView2->setImageNamed(rightPicture);
    UseFrameLab->setTextColor(claimed ? kCouponGrey : Qt::black);
    NoLab->setTextColor(claimed ? kCouponGrey : Qt::red);
    UseTimeLab->setTextColor(claimed ? kCouponGrey : Qt::black);
}
