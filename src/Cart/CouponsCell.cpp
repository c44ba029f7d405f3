/*
 * Draws a coupon as two adjoining panels: amount and condition on the left, scope, code and
 * validity on the right. The constructor fixes the layout from the screen width, and
 * FillCellWithModel() then supplies texts and look for each record. Wording, colours and picture
 * names come from CouponsCellRules, so this class only places and applies them.
 */
#include "Cart/CouponsCell.h"

#include "Cart/CouponsCellRules.h"
#include "Cart/Models/YHJModel.h"
#include "GoodsDetail/GoodsDetailDashedLine.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

CouponsCell::CouponsCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    // The panels share the width less a margin of 10 on each side, because b + 1.67 * b = 2.67 * b
    // = W - 20. With W = 287, b is 100, f is 167 and the height d is about 83.
    const double b = (W - 20) / 2.67;
    const double d = b / 1.2;
    const double f = b * 1.67;
    // Frames are relative to the given panel, not to the cell.
    auto label = [](const QRectF &frame, Kit::View *parent, double size) {
        auto *l = new Kit::Label(frame, parent);
        l->setFont(Kit::systemFont(size));
        l->setBackgroundColor(Qt::transparent);
        return l;
    };
    BGIMGView = new Kit::ImageView(QRectF(10, 5, b, d), contentView());
    BGIMGView->setBackgroundColor(Qt::transparent);
    BGIMGView2 = new Kit::ImageView(QRectF(10 + b, 5, f, d), contentView());
    BGIMGView2->setBackgroundColor(Qt::transparent);

    PriceLab = label(QRectF(0, 0, b, d - 30), BGIMGView, 40);
    PriceLab->setTextColor(Qt::white);
    PriceLab->setTextAlignment(Qt::AlignCenter);
    // The dashes sit one unit above the 30-high strip at the panel's foot, and the right panel
    // uses the same height so that both lines meet the eye as one.
    imaginaryLine(QRectF(10, d - 31, b - 20, 1), BGIMGView, Qt::white);
    UseCondition = label(QRectF(0, d - 30, b, 30), BGIMGView, 11);
    UseCondition->setTextColor(Qt::white);
    UseCondition->setTextAlignment(Qt::AlignCenter);
    UseCondition->setAdjustsFontSizeToFitWidth(true);

    UseFrameLab = label(QRectF(10, 5, f - 20, 30), BGIMGView2, 12);
    UseFrameLab->setNumberOfLines(0);
    UseFrameLab->setAdjustsFontSizeToFitWidth(true);
    NoLab = label(QRectF(10, UseFrameLab->frame().bottom() + 10, f - 20, 40), BGIMGView2, 18);
    imaginaryLine(QRectF(10, d - 31, f - 20, 1), BGIMGView2, QColor(247, 247, 247));
    UseTimeLab = label(QRectF(10, d - 30, f - 20, 30), BGIMGView2, 10);
}

// Sets all five texts and the look on every call, so a reused cell keeps nothing of its previous
// coupon.
void CouponsCell::FillCellWithModel(const YHJModel &model)
{
    PriceLab->setText(CouponsCellRules::priceText(model.amount));
    UseCondition->setText(CouponsCellRules::conditionText(model.meet_amount));
    UseFrameLab->setText(model.goods_scope);
    NoLab->setText(CouponsCellRules::codeText(model.promo_code));
    UseTimeLab->setText(GetTimeFromBeginTimeStr(model.begin_date, model.end_date));
    // Both the used state and the expiry state go into this one decision.
    setSelectedImage(CouponsCellRules::usable(model.is_use, model.overdue));
}

// Takes pictures and text colours from a single Look so they can't disagree. PriceLab and
// UseCondition are left out: they stay white in either state.
void CouponsCell::setSelectedImage(bool red)
{
    const CouponsCellRules::Look look = CouponsCellRules::look(red);
    BGIMGView->setImageNamed(look.leftImage);
    BGIMGView2->setImageNamed(look.rightImage);
    UseFrameLab->setTextColor(look.scopeColor);
    NoLab->setTextColor(look.codeColor);
    UseTimeLab->setTextColor(look.timeColor);
}

// The height in `rect` is ignored, as the line is always 1 high. The returned view is already
// added to `superView`.
Kit::View *CouponsCell::imaginaryLine(const QRectF &rect, Kit::View *superView, const QColor &color)
{
    auto *line = new GoodsDetailDashedLine(QRectF(rect.x(), rect.y(), rect.width(), 1), color);
    superView->addSubview(line);
    return line;
}

// Passes both dates on as received, so empty or odd values are left to validityText().
QString CouponsCell::GetTimeFromBeginTimeStr(const QString &begin, const QString &end)
{
    return CouponsCellRules::validityText(begin, end);
}

QString CouponsCell::BackTimeStr(const QString &serverDate)
{
    return CouponsCellRules::dateText(serverDate);
}
