/*
 * Builds the row's views once and places them from top to bottom inside a white panel. Apart from
 * the fixed heat caption the constructor sets no content; title, pictures, stars and validity are
 * for the list to fill in.
 */
#include "Bounty/Hall/TaskAnnouncementCell.h"

#include "Bounty/Hall/StarView.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

TaskAnnouncementCell::TaskAnnouncementCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    bigView = new Kit::View(QRectF(0, 5, W, 100), contentView());
    bigView->setBackgroundColor(Qt::white);
    bigView->show();
    bigImageView = new Kit::ImageView(QRectF(10, 10, 70, 70), bigView);
    bigImageView->show();
    // Created after the icon and therefore drawn above it; the two overlap between 10 and 40 in
    // both directions.
    rewardStateImageView = new Kit::ImageView(QRectF(0, 0, 40, 40), bigView);
    rewardStateImageView->show();
    titleLabel = new Kit::Label(QRectF(90, 10, W - 105, 30), bigView);
    titleLabel->setFont(Kit::systemFont(15));
    titleLabel->show();
    hotLabel = new Kit::Label(QRectF(90, titleLabel->frame().bottom() + 5, 30, 20), bigView);
    hotLabel->setText(QStringLiteral("热度:"));
    hotLabel->setFont(Kit::systemFont(10));
    hotLabel->show();
    starView = new StarView(QRectF(hotLabel->frame().right(), titleLabel->frame().bottom() + 3, 70, 23), bigView);
    starView->show();
    validDate = new Kit::Label(QRectF(90, hotLabel->frame().bottom(), W - 95, 20), bigView);
    validDate->setFont(Kit::systemFont(10));
    validDate->setNumberOfLines(0);
    validDate->show();
    // The chain ends here: title 10 to 40, heat 45 to 65, validity 65 to 85, line at 95, just
    // inside the panel's 100 points.
    lineLabel = new Kit::Label(QRectF(0, validDate->frame().bottom() + 10, W, 1), bigView);
    lineLabel->setBackgroundColor(QColor(0xD3, 0xD3, 0xD3));
    lineLabel->show();
}
