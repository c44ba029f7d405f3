/*
 * Shows the freight text of the first vendor beside a fixed caption, with the labels built once
 * and reused by later fills.
 */
#include "GoodsDetail/GoodsDetailFreightCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailFreightCell::GoodsDetailFreightCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    label(contentView(), QRectF(10, 10, 50, 20), Kit::systemFont(13), grey(), QStringLiteral("运费"));
    FreightLab = label(contentView(), QRectF(45, 10, W - 80, 20), Kit::systemFont(13), Qt::black);
    line(contentView(), QRectF(0, 39, W, 1), separator());
}

void GoodsDetailFreightCell::FillCellWithModel(const GoodsDeailVendorModelList &vendors)
{
    // With no vendors, or a null first one, the label keeps the text it already had.
    if (!vendors.isEmpty() && vendors.first())
        FreightLab->setText(vendors.first()->post_text);
}
