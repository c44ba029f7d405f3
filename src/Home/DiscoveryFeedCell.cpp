/*
 * Builds a feed row's views in the constructor from an entry, a row number and a width. Every
 * entry gets the picture; only type_id 0 goes on to the text, date, like and share controls, so
 * those member pointers stay null for other entries. The constructor sets the first like state
 * through showLike(), which can be called again to update the row in place.
 */
#include "Home/DiscoveryFeedCell.h"

#include "Home/Models/DiscoveryItem.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

namespace {

const QColor feedGrey = Kit::RGBColor(116, 116, 116);
const QColor likedRed = Kit::RGBColor(255, 61, 0);

} // namespace

DiscoveryFeedCell::DiscoveryFeedCell(const DiscoveryItem &item, int row, double width)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, QStringLiteral("cell"))
{
    const double half = width / 2;
    picture = new Kit::ImageView(QRectF(0, 0, width, half));
    picture->setTag(PictureTag);
    picture->setImageWithURL(QUrl(item.displayImage()));
    contentView()->addSubview(picture);
    if (item.type_id != 0)
        return;

    auto *desc = new Kit::Label(QRectF(10, half, width - 20, 30));
    desc->setTag(DescTag);
    desc->setFont(Kit::systemFont(12));
    desc->setTextColor(feedGrey);
    desc->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    desc->setNumberOfLines(0);
    desc->setText(item.desc);
    contentView()->addSubview(desc);

    auto *line = new Kit::View(QRectF(10, half + 30, width - 20, 1));
    line->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    contentView()->addSubview(line);

    auto *date = new Kit::Label(QRectF(10, half + 35, half, 15));
    date->setTag(DateTag);
    date->setFont(Kit::systemFont(10));
    date->setTextColor(feedGrey);
    date->setText(item.create_time);
    contentView()->addSubview(date);

    // Both buttons stand 20 points above the line.
    const double top = half + 30 - 20;
    // At width 360 the control spans y 190 to 240, the bottom of an article row in
    // DiscoveryRules::rowHeight(). Its icon at y 25 lands at 215, level with the date.
    likeControl = new Kit::Control(QRectF(width - 120, top, 50, 50));
    // Fixed at construction: a cell kept while rows shift carries the old number until its tag is
    // set again.
    likeControl->setTag(row);
    likeIcon = new Kit::ImageView(QRectF(0, 25, 20, 20));
    likeControl->addSubview(likeIcon);
    countLabel = new Kit::Label(QRectF(25, 25, 25, 20));
    countLabel->setTag(CountTag);
    countLabel->setFont(Kit::systemFont(12));
    countLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    likeControl->addSubview(countLabel);
    contentView()->addSubview(likeControl);
    // Must come after the icon and label exist, because showLike() checks only likeControl before
    // using them.
    showLike(item.isLike, QString::number(item.like_times));

    shareControl = new Kit::Control(QRectF(width - 50, top, 50, 50));
    shareControl->setTag(row);
    auto *shareIcon = new Kit::ImageView(QRectF(0, 25, 20, 20));
    shareIcon->setImageNamed(QStringLiteral("fragment_myshop_share"));
    shareControl->addSubview(shareIcon);
    contentView()->addSubview(shareControl);
}

void DiscoveryFeedCell::showLike(int isLike, const QString &count)
{
    if (!likeControl)
        return;
    likeIcon->setImageNamed(isLike == 1 ? QStringLiteral("product_manage_bicon_like")
                                        : QStringLiteral("product_manage_bicon_like_gray"));
    countLabel->setText(count);
    countLabel->setTextColor(isLike != 0 ? likedRed : feedGrey);
    likeControl->setSelected(isLike == 1);
    // A later call with another value enables the control again.
    likeControl->setEnabled(isLike != 1);
}
