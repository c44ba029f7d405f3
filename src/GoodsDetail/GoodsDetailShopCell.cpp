/*
 * Builds bands, icon and name label once in the constructor, and a fill then updates icon and name
 * from the first vendor. Without one, the cell stays unchanged.
 */
#include "GoodsDetail/GoodsDetailShopCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailShopCell::GoodsDetailShopCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    line(contentView(), QRectF(0, 0, W, 10), band());
    // The bands leave 45 points between them, from 10 to 55, so the 25-point icon at 20 has 10
    // free on both sides.
    line(contentView(), QRectF(0, 55, W, 10), band());
    Icon = new Kit::ImageView(QRectF(10, 20, 25, 25));
    contentView()->addSubview(Icon);
    ShopName = label(contentView(), QRectF(45, 20, W - 80, 25), Kit::systemFont(13), grey());
}

void GoodsDetailShopCell::FillCellWithModel(const GoodsDeailVendorModelList &vendors)
{
    if (vendors.isEmpty() || !vendors.first())
        return;
    if (!vendors.first()->logo.trimmed().isEmpty())
        Icon->setImageWithURL(QUrl(vendors.first()->logo));
    ShopName->setText(vendors.first()->name);
}
