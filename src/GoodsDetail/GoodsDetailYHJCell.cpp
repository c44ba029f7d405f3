/*
 * Draws the coupon row from scratch on each fill: the caption, a label for each tag that
 * GoodsDetailRules::couponTags places within the screen width, and the line at the bottom.
 */
#include "GoodsDetail/GoodsDetailYHJCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailYHJCell::GoodsDetailYHJCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);}

void GoodsDetailYHJCell::FillCellWithModel(const GoodsDetailCouponModelList &coupons)
{
    // Cells are reused, so without this the new labels would pile up on the old ones.
    GoodsDetailCellParts::clear(contentView());
    const double W = Kit::Screen::width();
    using namespace GoodsDetailCellParts;
    label(contentView(), QRectF(10, 10, 50, 20), Kit::systemFont(13), grey(), QStringLiteral("领劵"));
    tags.clear();
    for (const auto &tag : GoodsDetailRules::couponTags(coupons, W)) {
        auto *l = label(contentView(), tag.frame, Kit::systemFont(11), Qt::white, tag.text, Qt::AlignCenter);
        l->setBackgroundColor(tag.claimed ? lightGrey() : red());
        tags.append(l);
    }
    line(contentView(), QRectF(0, 39, W, 1), separator());
}
