/*
 * Lays out one goods line on a fixed grey band. The subviews are created once, in the constructor,
 * and fillWithLine later changes just their content, so a cell can be reused for another line.
 * Positions come from the screen width at construction and do not follow later width changes.
 */
#include "Orders/OrderListCellV2.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Orders/OrderStateTable.h"

#include <QUrl>

OrderListCellV2::OrderListCellV2(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    createUI();
}

// Meant to run once per cell: a second call would stack another band on the first and point the
// members at the new subviews.
void OrderListCellV2::createUI()
{
    const double W = Kit::Screen::bounds().width();
    const QColor grey = Kit::RGBColor(166, 166, 166);
    auto *band = new Kit::View(QRectF(0, 0, W, 95), contentView());
    band->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    band->show();

    goodsImageView = new Kit::ImageView(QRectF(10, 10, 75, 75), band);
    goodsImageView->show();

    // The left edge of 95 leaves ten points after the picture, which ends at 10 + 75 = 85.
    goodsNameLabel = new Kit::Label(QRectF(95, 10, W - 170, 40), band);
    goodsNameLabel->setFont(Kit::systemFont(13));
    goodsNameLabel->setNumberOfLines(2);
    goodsNameLabel->show();

    // Ends at W - 80 + 70 = W - 10, the same right margin as the piece count below.
    goodsMoneyLabel = new Kit::Label(QRectF(W - 80, 10, 70, 40), band);
    goodsMoneyLabel->setFont(Kit::systemFont(13));
    goodsMoneyLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    goodsMoneyLabel->show();

    goodsCategoryLabel = new Kit::Label(QRectF(95, 50, W - 150, 40), band);
    goodsCategoryLabel->setFont(Kit::systemFont(13));
    goodsCategoryLabel->setTextColor(grey);
    goodsCategoryLabel->setNumberOfLines(2);
    goodsCategoryLabel->show();

    goodsNumLabel = new Kit::Label(QRectF(W - 60, 60, 50, 30), band);
    goodsNumLabel->setFont(Kit::systemFont(13));
    goodsNumLabel->setTextColor(grey);
    goodsNumLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    goodsNumLabel->show();
}

// Sets all five subviews, so no text of the former line stays in a reused cell.
void OrderListCellV2::fillWithLine(const OrderSInfo &line)
{
    goodsImageView->setImageWithURL(QUrl(line.img), QStringLiteral("image_BountyMissions_none"));
    goodsNameLabel->setText(line.name);
    goodsMoneyLabel->setText(QStringLiteral("¥") + OrderStateTable::yuan(line.real_price));
    goodsCategoryLabel->setText(line.getSpec());
    goodsNumLabel->setText(QStringLiteral("x%1").arg(line.goods_nums));
}
