/*
 * Shows one coupon as a square picture with two lines of text below it. The views are made on the
 * first fill, and later fills change only their contents.
 */
#include "Points/ScoreDuiHuanCollectionViewCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/DuiHuanRules.h"

#include <QUrl>

ScoreDuiHuanCollectionViewCell::ScoreDuiHuanCollectionViewCell(const QRectF &frame, QWidget *parent)
    : Kit::CollectionViewCell(frame, parent)
{
    setBackgroundColor(Qt::white);
}

void ScoreDuiHuanCollectionViewCell::FillCellWihtModel(const ScoreDuiHuanModel &model)
{
    const double w = itemWidth(Kit::Screen::bounds().width());
    // IMG stands for all three views, which are made together, so a set IMG means the labels exist
    // too. Sizes are fixed at this first fill: on a screen 375 wide w is 177.5, and the labels
    // start at 177.5 and 197.5.
    if (!IMG) {
        IMG = new Kit::ImageView(QRectF(0, 0, w, w), contentView());
        TitleLab = new Kit::Label(QRectF(5, w, w - 10, 20), contentView());
        TitleLab->setFont(Kit::systemFont(12));
        TitleLab->setTextColor(Qt::black);
        PrizeLab = new Kit::Label(QRectF(5, w + 20, w - 10, 20), contentView());
        PrizeLab->setFont(Kit::systemFont(10));
        PrizeLab->setTextColor(QColor(226, 194, 145));
    }
    // A coupon without a list picture shows an empty square, not the previous coupon's.
    IMG->setImage(QPixmap());
    if (!model.ad_img.isEmpty())
        IMG->setImageWithURL(QUrl(model.ad_img));
    TitleLab->setText(model.title);
    PrizeLab->setText(DuiHuanRules::listPrice(model.point));
}
