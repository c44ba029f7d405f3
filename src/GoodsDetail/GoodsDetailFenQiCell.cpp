/*
 * Shows the installment text beside a fixed caption; the labels are built once, and a refill only
 * replaces the text.
 */
#include "GoodsDetail/GoodsDetailFenQiCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailFenQiCell::GoodsDetailFenQiCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    label(contentView(), QRectF(10, 10, 50, 20), Kit::boldSystemFont(13), Qt::black, QStringLiteral("分期"));
    FenQiLab = label(contentView(), QRectF(45, 10, W - 80, 20), Kit::systemFont(12), Qt::black);
    // The line covers y 39 to 40, so it closes the row only at a height of 40.
    line(contentView(), QRectF(0, 39, W, 1), separator());
}

void GoodsDetailFenQiCell::FillCellWithModel(const QString &text)
{
    FenQiLab->setText(text);
}
