/*
 * Lays out and fills one goods row whose sizes derive from the screen width. The constructor
 * creates the views once with fixed positions and styles; `FillCellWithModel` then runs for each
 * goods shown and resizes what depends on the text: the price, the label strip beside it and the
 * market price below. Both must compute the same height and left edge, or the refilled views would
 * shift away from the name label.
 */
#include "Search/ListTableViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Search/GoodsRowRules.h"
#include "Search/GoodsRowViews.h"
#include "Search/Models/Img_StrModel.h"

#include <QUrl>

ListTableViewCell::ListTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    // At a screen width of 360, `h` is 118.8, the picture side `s` is 108.8 and `x0` is 123.8,
    // which leaves a gap of 10 after the picture's right edge at 113.8.
    const double W = Kit::Screen::bounds().width();
    const double h = W * 0.33;
    const double s = h - 10;
    const double x0 = s + 15;
    Icon = new Kit::ImageView(QRectF(5, 5, s, s), contentView());
    StatsIMGView = new Kit::ImageView(QRectF(0, 0, s / 3, s / 3), Icon);
    StatsIMGView->setBackgroundColor(Qt::transparent);
    Titlelab = new Kit::Label(QRectF(x0, 10, W - x0 - 10, 34), contentView());
    Titlelab->setFont(Kit::systemFont(14));
    Titlelab->setNumberOfLines(2);
    PriceLab = new Kit::Label(QRectF(x0, h / 1.7, 0, 14), contentView());
    PriceLab->setFont(Kit::systemFont(17));
    PriceLab->setTextColor(QColor(255, 61, 0));
    IMG_StrView = new Kit::View(QRectF(x0, h / 1.7, 0, 15), contentView());
    MarketLab = new Kit::Label(QRectF(x0, h / 1.7 + 24, 0, 12), contentView());
    MarketLab->setFont(Kit::systemFont(12));
    MarketLab->setNumberOfLines(2);
    MarketLab->setTextColor(QColor(116, 116, 116));
    MarketLine = new Kit::View(QRectF(0, 5.5, 0, 1), MarketLab);
    MarketLine->setBackgroundColor(QColor(116, 116, 116));
}

void ListTableViewCell::FillCellWithModel(const std::shared_ptr<PMInfo> &info)
{
    // Without goods the cell keeps whatever it showed before.
    if (!info)
        return;
    const double W = Kit::Screen::bounds().width();
    const double h = W * 0.33;
    const double x0 = h - 10 + 15;
    GoodsRowViews::showPicture(Icon, info->img_url);
    GoodsRowViews::showMark(StatsIMGView, GoodsRowRules::markImage(*info));
    Titlelab->setText(info->good_name);

    const QString price = GoodsRowRules::priceText(info->sell_price);
    PriceLab->setText(price);
    // The measured width places the label strip right after the price and sets how long the line
    // through the market price is.
    const double priceWidth = ShareMethod::sizeWithString(price, Kit::systemFont(17), 1000, 20).width();
    PriceLab->setFrame(QRectF(x0, h / 1.7, priceWidth, 14));

    // A reused cell still holds the previous goods' label images, so they go before new ones are
    // added.
    GoodsRowViews::clearLabels(IMG_StrView);
    const double priceRight = PriceLab->frame().right();
    // With `W` 360 and a price ending at 200, the strip runs from 210 to 350. The lower bound of 0
    // keeps a very long price from giving a negative width.
    IMG_StrView->setFrame(QRectF(priceRight + 10, h / 1.7, std::max(0.0, W - priceRight - 20), 15));
    const auto labels = Img_StrModel::fromImgStr(info->img_str);
    for (int i = 0; i < labels.size(); ++i) {
        auto *label = new Kit::ImageView(GoodsRowRules::listLabelFrame(i), IMG_StrView);
        if (!labels[i]->imgurl.isEmpty())
            label->setImageWithURL(QUrl(labels[i]->imgurl));
        label->show();
    }

    const QString market = GoodsRowRules::marketPriceText(info->market_price);
    MarketLab->setText(market);
    const double marketWidth = ShareMethod::sizeWithString(market, Kit::systemFont(12), 1000, 20).width();
    MarketLab->setFrame(QRectF(x0, PriceLab->frame().bottom() + 10, marketWidth, 12));
    MarketLine->setFrame(QRectF(0, 5.5, marketWidth, 1));
}
