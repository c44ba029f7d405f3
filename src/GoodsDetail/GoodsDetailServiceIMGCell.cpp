/*
 * Creates the banner view once in the constructor; a fill then replaces its picture and nothing
 * else. With a blank address the view stays as it was.
 */
#include "GoodsDetail/GoodsDetailServiceIMGCell.h"

#include "GoodsDetail/GoodsDetailCellParts.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

GoodsDetailServiceIMGCell::GoodsDetailServiceIMGCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    using namespace GoodsDetailCellParts;
    const double W = Kit::Screen::width();
    // The height has to equal the ServiceIMG height in rowHeight(), about 45.2 for a width of 375,
    // or the banner and its row drift apart.
    FootIMG = new Kit::ImageView(QRectF(0, 0, W, W / 8.3));
    FootIMG->setBackgroundColor(Qt::white);
    contentView()->addSubview(FootIMG);
    line(FootIMG, QRectF(0, 0, W, 1), separator());
}

void GoodsDetailServiceIMGCell::FillCellWithModel(const QString &address)
{
    if (!address.trimmed().isEmpty())
        FootIMG->setImageWithURL(QUrl(address));
}
