/*
 * Rebuilds the service blocks on each fill, one below the other, from the list that
 * serviceBlocks() returns. IsAllCoungh has to be set before the fill, since it decides whether the
 * note block is included.
 */
#include "GoodsDetail/GoodsDetailServiceCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailServiceCell::GoodsDetailServiceCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);}

void GoodsDetailServiceCell::FillCellWithModel(const GoodsDeailVendorModelList &vendors)
{
    GoodsDetailCellParts::clear(contentView());
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    blockTitles.clear();
    double y = 0;
    for (const auto &block : GoodsDetailRules::serviceBlocks(vendors, IsAllCoungh == 1)) {
        const double h = GoodsDetailRules::textHeight(block.second, 13, W - 80);
        blockTitles.append(label(contentView(), QRectF(10, y + 10, 50, 20), Kit::systemFont(13), grey(), block.first));
        auto *text = label(contentView(), QRectF(45, y + 10, W - 80, h), Kit::systemFont(13), Qt::black, block.second);
        text->setNumberOfLines(0);
        // Advances by the measured text height plus 20, the same sum serviceRowHeight() makes.
        // After a text 32 high the next block starts 52 lower.
        y += h + 20;
    }
}
