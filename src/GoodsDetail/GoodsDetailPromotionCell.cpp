/*
 * Rebuilds the row from nothing on each fill: the content view is cleared, then the heading and
 * one icon with its name per promotion are added again. Labels and icons therefore live no longer
 * than the next fill.
 */
#include "GoodsDetail/GoodsDetailPromotionCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailPromotionCell::GoodsDetailPromotionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);}

void GoodsDetailPromotionCell::FillCellWithModel(const GoodsDetailPromotionModelList &promotions)
{
    GoodsDetailCellParts::clear(contentView());
    const double W = Kit::Screen::width();
    using namespace GoodsDetailCellParts;
    label(contentView(), QRectF(10, 10, 50, 20), Kit::systemFont(13), grey(), QStringLiteral("促销"));
    for (int i = 0; i < promotions.size(); ++i) {
        const auto &promotion = promotions.at(i);
        if (!promotion)
            continue;
        // The slot comes from the list index, so a null entry leaves a gap: entries 0 and 2 sit at
        // 12.5 and 62.5. rowHeight() counts null entries too.
        const double y = 12.5 + 25 * i;
        auto *icon = new Kit::ImageView(QRectF(45, y, 30, 15));
        if (!promotion->img_url.trimmed().isEmpty())
            icon->setImageWithURL(QUrl(promotion->img_url));
        contentView()->addSubview(icon);
        label(contentView(), QRectF(95, y, W - 125, 15), Kit::systemFont(13), Qt::black, promotion->name);
    }
}
