/*
 * Builds two goods cards once per cell and refills them each time the row is given new goods. The
 * constructor lays out both halves through buildCard and copies the returned pointers into the
 * cell's fields; FillCellWithModel packs those fields back into a Card for fillCard. The goods are
 * kept in DataSource, which the click handlers read when a card is tapped, so the pictures shown
 * and the goods reported come from the same list.
 */
#include "Search/SudokuTableViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Search/GoodsRowRules.h"
#include "Search/GoodsRowViews.h"
#include "Search/Models/Img_StrModel.h"

#include <QUrl>

SudokuTableViewCell::SudokuTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::bounds().width();
    // The 10 points taken off are the outer margins of 2.5 and the gap of 5: on a 375-point screen
    // each card is 182.5 wide, the left from 2.5 to 185, the right from 190 to 372.5.
    const double c = (W - 10) / 2;
    Cell1 = new Kit::Control(QRectF(2.5, 2.5, c, W / 1.6), contentView());
    Cell1->setBackgroundColor(Qt::white);
    Cell1->addTarget(this, [this] { Cell1Click(); });
    Cell2 = new Kit::Control(QRectF(Cell1->frame().right() + 5, 2.5, c, W / 1.6), contentView());
    Cell2->setBackgroundColor(Qt::white);
    Cell2->addTarget(this, [this] { Cell2Click(); });
    const Card left = buildCard(Cell1, 13);
    Icon = left.icon;
    StatsIMGView = left.mark;
    Titlelab = left.title;
    PriceLab = left.price;
    IMG_StrView = left.labels;
    const Card right = buildCard(Cell2, 12);
    Icon1 = right.icon;
    StatsIMGView1 = right.mark;
    Titlelab1 = right.title;
    PriceLab1 = right.price;
    IMG_StrView1 = right.labels;
}

SudokuTableViewCell::Card SudokuTableViewCell::buildCard(Kit::Control *holder, double titleFont)
{
    const double W = Kit::Screen::bounds().width();
    const double c = (W - 10) / 2;
    Card card {};
    card.icon = new Kit::ImageView(QRectF(0, 0, c, c), holder);
    const double m = (W * 0.33 - 10) / 3;
    card.mark = new Kit::ImageView(QRectF(0, 0, m, m), card.icon);
    card.mark->setBackgroundColor(Qt::transparent);
    card.title = new Kit::Label(QRectF(5, c + 10, c - 10, 12), holder);
    card.title->setFont(Kit::systemFont(titleFont));
    // Price and label holder start with zero width; fillCard sizes them once the price text is
    // known.
    card.price = new Kit::Label(QRectF(5, c + 27, 0, 13), holder);
    card.price->setFont(Kit::systemFont(15));
    card.price->setTextColor(QColor(255, 61, 0));
    card.labels = new Kit::View(QRectF(5, c + 28, 0, 15), holder);
    // Taps must fall through to the holder, which carries the click target. The mark needs no
    // entry, because the attribute also covers children and the mark sits inside the icon.
    for (QWidget *w : { static_cast<QWidget *>(card.icon), static_cast<QWidget *>(card.title),
                        static_cast<QWidget *>(card.price), static_cast<QWidget *>(card.labels) })
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

void SudokuTableViewCell::fillCard(const Card &card, const std::shared_ptr<PMInfo> &info)
{
    // Label images are created anew on each fill, so the old ones go first, even when the card is
    // then left blank.
    GoodsRowViews::clearLabels(card.labels);
    if (!info) {
        card.icon->setImage(QPixmap());
        card.mark->setImage(QPixmap());
        card.title->setText(QString());
        card.price->setText(QString());
        return;
    }
    const double W = Kit::Screen::bounds().width();
    GoodsRowViews::showPicture(card.icon, info->img_url);
    GoodsRowViews::showMark(card.mark, GoodsRowRules::markImage(*info));
    card.title->setText(info->good_name);
    const QString price = GoodsRowRules::priceText(info->sell_price);
    card.price->setText(price);
    const double priceWidth = ShareMethod::sizeWithString(price, Kit::systemFont(15), 1000, 13).width();
    const double titleBottom = card.title->frame().bottom();
    card.price->setFrame(QRectF(5, titleBottom + 5, priceWidth, 13));
    const double priceRight = card.price->frame().right();
    // The labels get what the price leaves, up to 5 points from the card's edge. On a 375-point
    // screen a price 60 wide ends at 65, leaving 177.5 - 65 - 5 = 107.5. A long price can make
    // this negative, hence the clamp in the frame below.
    const double holderWidth = (W - 20) / 2 - priceRight - 5;
    card.labels->setFrame(QRectF(priceRight + 5, titleBottom + 6, std::max(0.0, holderWidth), 15));
    const auto labels = Img_StrModel::fromImgStr(info->img_str);
    const int shown = GoodsRowRules::gridLabelCount(holderWidth, int(labels.size()));
    for (int i = 0; i < shown; ++i) {
        auto *label = new Kit::ImageView(GoodsRowRules::gridLabelFrame(i), card.labels);
        if (!labels[i]->imgurl.isEmpty())
            label->setImageWithURL(QUrl(labels[i]->imgurl));
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
    }
}

void SudokuTableViewCell::FillCellWithModel(const PMInfoList &pair)
{
    if (pair.isEmpty())
        return;
    DataSource = pair;
    fillCard({ Icon, StatsIMGView, Titlelab, PriceLab, IMG_StrView }, pair.first());
    // With a single goods the right card gets null and is blanked, so a reused cell keeps nothing
    // from its former row.
    fillCard({ Icon1, StatsIMGView1, Titlelab1, PriceLab1, IMG_StrView1 },
             pair.size() > 1 ? pair.at(1) : nullptr);
}

void SudokuTableViewCell::Cell1Click()
{
    if (!DataSource.isEmpty() && ClickBack)
        ClickBack(DataSource.first());
}

void SudokuTableViewCell::Cell2Click()
{
    // A blank right card has no second entry, so a tap on it reports nothing.
    if (DataSource.size() > 1 && ClickBack)
        ClickBack(DataSource.at(1));
}
