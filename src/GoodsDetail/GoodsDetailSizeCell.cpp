/*
 * Lays out two bands and two labels once in the constructor; a fill replaces the label texts, so
 * it can be repeated freely.
 */
#include "GoodsDetail/GoodsDetailSizeCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailSizeCell::GoodsDetailSizeCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    line(contentView(), QRectF(0, 0, W, 10), band());
    // The lower band ends at 60, the fixed height rowHeight() gives a size row.
    line(contentView(), QRectF(0, 50, W, 10), band());
    TitleLab = label(contentView(), QRectF(10, 20, 50, 20), Kit::systemFont(13), grey());
    SizeLab = label(contentView(), QRectF(45, 20, W - 80, 20), Kit::systemFont(13), Qt::black);
    SizeLab->setAdjustsFontSizeToFitWidth(true);
}

void GoodsDetailSizeCell::FillCellWithModel(const GoodsDetailShowModel &row)
{
    TitleLab->setText(row.Titile);
    // For this row, rows() stores the chosen spec as a plain string in obj.
    SizeLab->setText(row.obj.toString());
}
