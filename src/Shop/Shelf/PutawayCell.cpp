/*
 * Lays out one spec row and turns slider movement into a whole-yuan price. Dragging, "-" and "+"
 * all end in sliderChange, which writes the price into the shared record, redraws price and profit
 * and then tells the listener. The row works only after the page has given it a record; the
 * listener is optional.
 */
#include "Shop/Shelf/PutawayCell.h"

#include "Common/Money.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Slider.h"
#include "Shop/Shelf/PutawayCellDelegate.h"

#include <cmath>

namespace {

const QColor putawayOrange(255, 61, 0);

// The explicit show() matters because a Qt child added to a parent that is already visible stays
// hidden without it.
Kit::Label *putawayLabel(const QRectF &frame, QWidget *parent, const QString &text, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(14));
    label->setTextColor(color);
    label->setText(text);
    label->show();
    return label;
}

Kit::Button *putawayStepButton(const QRectF &frame, QWidget *parent, const QString &title, int tag)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::gray);
    button->setBorderWidth(1);
    button->setBorderColor(Qt::gray);
    button->setTag(tag);
    button->show();
    return button;
}

} // namespace

PutawayCell::PutawayCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const double W = Kit::Screen::bounds().width();
    auto *content = contentView();
    ggLabel = putawayLabel(QRectF(10, 0, 40, 40), content, QStringLiteral("规格"), Qt::gray);
    ggVLabel = putawayLabel(QRectF(50, 0, W - 60, 40), content, QString(), Qt::black);
    ggVLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ggVLabel->setNumberOfLines(0);
    jyLabel = putawayLabel(QRectF(10, 40, 80, 20), content, QStringLiteral("设置售价"), Qt::gray);
    szLabel = putawayLabel(QRectF(90, 40, 100, 20), content, QStringLiteral("¥"), Qt::black);
    jyVLabel = putawayLabel(QRectF(105, 40, W - 115, 20), content, QString(), Qt::gray);
    jyVLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbLabel = putawayLabel(QRectF(10, 60, 80, 20), content, QStringLiteral("利润"), Qt::gray);
    llLabel = putawayLabel(QRectF(90, 60, 100, 20), content, QStringLiteral("¥"), putawayOrange);
    jianButton = putawayStepButton(QRectF(10, 85, 20, 20), content, QStringLiteral("-"), 10601);
    // The slider runs from x = 30 to W - 30, between the two step buttons; on a screen 375 wide it
    // ends at 345 and "+" starts at 348.
    sliderPrice = new Kit::Slider(QRectF(30, 85, W - 60, 20), content);
    sliderPrice->setMinimumTrackTintColor(putawayOrange);
    sliderPrice->setThumbTintColor(putawayOrange);
    sliderPrice->setContinuous(true);
    sliderPrice->show();
    addButton = putawayStepButton(QRectF(W - 27, 85, 20, 20), content, QStringLiteral("+"), 10602);
    connect(sliderPrice, &Kit::Slider::valueChanged, this, [this] { sliderChange(); });
    jianButton->addTarget(this, [this] { Jian(); });
    addButton->addTarget(this, [this] { Add(); });
}

void PutawayCell::sliderChange()
{
    // A row without a record ignores slider signals, for instance while it is still being set up.
    if (!info)
        return;
    // Fractions are dropped, so a thumb at 12.7 gives a price of 12; the thumb itself is not
    // moved.
    const float price = std::floor(float(sliderPrice->value()));
    info->sell_price = price;
    const Money sell = Money::fromYuan(qint64(price)).value_or(Money());
    szLabel->setText(QStringLiteral("¥%1").arg(sell.toString()));
    szLabel->setTextColor(Qt::gray);
    // Profit is price minus cost, taken in Money rather than floating point: price 12 and cost 8.5
    // give 3.5. A cost that Money cannot hold counts as zero.
    const Money cost = Money::fromDouble(info->cost_price).value_or(Money());
    llLabel->setText(QStringLiteral("¥%1").arg((sell - cost).toString()));
    if (priceChanged)
        priceChanged->PriceValueChanged(info->product_id, price, tag(), true);
}

void PutawayCell::Add()
{
    // Stepping starts from the whole price shown, not from the thumb: at 12.7 "+" gives 13 and "-"
    // gives 11.
    const double whole = std::floor(sliderPrice->value());
    if (whole < sliderPrice->maximumValue()) {
        sliderPrice->setValue(whole + 1, true);
        // Called directly so that record, labels and listener follow the step without relying on
        // the slider's signal.
        sliderChange();
    }
}

void PutawayCell::Jian()
{
    const double whole = std::floor(sliderPrice->value());
    // With a minimum of 10, a price of 10 stays as it is and nothing is reported.
    if (whole > sliderPrice->minimumValue()) {
        sliderPrice->setValue(whole - 1, true);
        sliderChange();
    }
}
