/*
 * Lays out a plan row's views once, at construction, so that showing another plan in the row only
 * takes a call to fill().
 */
#include "GoodsDetail/GoodsDetailStageCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

GoodsDetailStageCell::GoodsDetailStageCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::white);
    const double W = Kit::Screen::width();
    // The texts end at W - 55, which leaves a gap of 10 before the picture at W - 45.
    textLabel = new Kit::Label(QRectF(15, 8, W - 70, 22));
    textLabel->setFont(Kit::systemFont(13));
    textLabel->setTextColor(Qt::black);
    textLabel->setNumberOfLines(0);
    contentView()->addSubview(textLabel);
    detailTextLabel = new Kit::Label(QRectF(15, 30, W - 70, 20));
    detailTextLabel->setFont(Kit::systemFont(13));
    detailTextLabel->setTextColor(QColor(153, 153, 153));
    contentView()->addSubview(detailTextLabel);
    checkView = new Kit::ImageView(QRectF(W - 45, 14, 30, 30));
    // The picture takes no touches itself, so a tap on it counts for the row.
    checkView->setUserInteractionEnabled(false);
    contentView()->addSubview(checkView);
}

void GoodsDetailStageCell::fill(const QString &first, const QString &second, const QString &picture)
{
    textLabel->setText(first);
    detailTextLabel->setText(second);
    // Kept beside the image so that the picture shown can be told by name.
    pictureName = picture;
    checkView->setImageNamed(picture);
}
