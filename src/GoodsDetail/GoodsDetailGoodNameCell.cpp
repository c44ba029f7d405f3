/*
 * Shows the name, caption and prices of the goods and, for goods on sale, a running countdown to
 * the end of the sale. Each fill throws the old views away and stacks new ones by the measured
 * text heights, since ordinary and sale goods differ in layout. A fill stores the model and
 * creates the time boxes first, then OverTimeAction writes into them, once directly and afterwards
 * on each tick of the timer. The timer stops at the end of the sale, at a refill or through
 * stopTimer.
 */
#include "GoodsDetail/GoodsDetailGoodNameCell.h"

#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "GoodsDetail/Models/GoodsDetailModel.h"
#include "Kit/AttributedText.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"

namespace {
const QColor kNameRed(255, 0, 0);
const QColor kNameGrey(116, 116, 116);
const QColor kNameSeparator(247, 247, 247);
const QColor kNameLightGrey(170, 170, 170);

QSizeF nameCellTextSize(const QString &text, double size, double width, double height)
{
    return ShareMethod::sizeWithString(text, Kit::systemFont(size), width, height);
}
} // namespace

GoodsDetailGoodNameCell::GoodsDetailGoodNameCell(Kit::TableViewCellStyle style,
                                                 const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // Made and connected once here, not in the fill, so refilling cannot add a second connection
    // and double the ticks.
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, &GoodsDetailGoodNameCell::OverTimeAction);
}

// The label goes into the content view, where the next fill finds and deletes it.
Kit::Label *GoodsDetailGoodNameCell::addLabel(const QRectF &frame, double size,
                                              const QColor &color, Qt::Alignment alignment,
                                              const QString &text)
{
    auto *label = new Kit::Label(frame);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    contentView()->addSubview(label);
    return label;
}

// Not final: a later fill with a sale still running starts the timer again.
void GoodsDetailGoodNameCell::stopTimer()
{
    timer->stop();
}

void GoodsDetailGoodNameCell::FillCellWithModel(const std::shared_ptr<GoodsDetailModel> &model)
{
    for (QWidget *child : contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    // Stopped before either early return below, so no tick of a previous sale goes on for an empty
    // model or ordinary goods.
    timer->stop();
    DetailModel = model;
    if (!model)
        return;
    const double W = Kit::Screen::width();
    // Measured at W - 20, the width the labels get, so that the wrapped text fits its frame.
    const double nameH = GoodsDetailRules::textHeight(model->pName, 15, W - 20);
    const double captionH = GoodsDetailRules::textHeight(model->caption, 13, W - 20);

    GoodsNameLab = addLabel(QRectF(10, 10, W - 20, nameH), 15, Qt::black, Qt::AlignLeft, model->pName);
    GoodsNameLab->setNumberOfLines(0);
    ContentLab = addLabel(QRectF(10, 10 + nameH + 10, W - 20, captionH), 13, kNameRed, Qt::AlignLeft,
                          model->caption);
    ContentLab->setNumberOfLines(0);
    // Top of the price row. A name 18 high and a caption 16 high put it at 10 + 18 + 10 + 16 + 10
    // = 64.
    const double Y = 10 + nameH + 10 + captionH + 10;
    const QString price = model->minPriceMoney().toString();
    const QString market = QStringLiteral("市场价：%1").arg(model->marketPriceMoney().toString());
    const QSizeF marketSize = nameCellTextSize(market, 11, 1000, 1000);

    // Places the market price 10 points right of the price with their bottoms level: beside a
    // price 24 high, a text 13 high starts at Y + 11. The caller chooses the strike's length: the
    // text width plus 10 for ordinary goods, the bare text width for a sale.
    auto addMarket = [&](const QRectF &priceFrame, double strikeWidth) {
        const double marketH = marketSize.height();
        auto *label = addLabel(QRectF(priceFrame.right() + 10, Y + priceFrame.height() - marketH,
                                      marketSize.width() + 10, marketH),
                               11, kNameGrey, Qt::AlignCenter, market);
        // A child of the label, so it moves and is deleted with it.
        auto *strike = new Kit::View(QRectF(0, (marketH - 1) / 2, strikeWidth, 1));
        strike->setBackgroundColor(kNameGrey);
        label->addSubview(strike);
        return label;
    };
    auto addSeparator = [&](double y) {
        auto *line = new Kit::View(QRectF(0, y, W, 1));
        line->setBackgroundColor(kNameSeparator);
        contentView()->addSubview(line);
    };

    // Ordinary goods end here, without time boxes or timer.
    if (!model->isSale()) {
        const QString text = QStringLiteral("￥") + price;
        const double pt = GoodsDetailRules::namePricePointSize(text);
        const QSizeF size = nameCellTextSize(text, pt, 1000, 1000);
        priceLabel = addLabel(QRectF(QPointF(10, Y), size), pt, kNameRed, Qt::AlignLeft, QString());
        priceLabel->setAttributedText(Kit::AttributedText()
                                          .append(QStringLiteral("￥"), Kit::systemFont(pt), kNameRed)
                                          .append(price, Kit::systemFont(pt), kNameRed));
        addMarket(priceLabel->frame(),
                  nameCellTextSize(market, 11, 1000, 10).width() + 10);
        // Fixed at 29 points below Y, whatever the price's height. The sale layout puts its
        // separator 30 lower, which leaves room for the countdown row.
        addSeparator(nameH + captionH + 59);
        return;
    }

    // The tags are 30 and 50 wide, so both end by x = 60 and the price can start at 70 in either
    // case.
    if (model->isSpecialPrice()) {
        kindTag = addLabel(QRectF(10, Y, 30, 20), 11, kNameRed, Qt::AlignCenter, QStringLiteral("特价"));
        kindTag->setBackgroundColor(Qt::white);
        kindTag->setBorderColor(kNameRed);
        kindTag->setBorderWidth(1);
    } else {
        kindTag = addLabel(QRectF(10, Y, 50, 20), 11, kNameGrey, Qt::AlignLeft, QStringLiteral("秒杀价"));
        kindTag->setBackgroundColor(Qt::white);
    }
    const double pt = GoodsDetailRules::namePricePointSize(QStringLiteral("￥") + price);
    // The frame is measured with the sign at the price's size, although the sign is drawn at 13.
    const QSizeF size = nameCellTextSize(QStringLiteral("￥") + price, pt, 1000, 1000);
    priceLabel = addLabel(QRectF(QPointF(70, Y), size), pt, kNameRed, Qt::AlignLeft, QString());
    priceLabel->setAttributedText(Kit::AttributedText()
                                      .append(QStringLiteral("￥"), Kit::systemFont(13), kNameRed)
                                      .append(price, Kit::systemFont(pt), kNameRed));
    auto *marketLabel = addMarket(priceLabel->frame(), marketSize.width());

    // The market price shares its bottom edge with the price, so the countdown row follows the
    // price's height as well.
    const double rowY = marketLabel->frame().bottom() + 10;
    addLabel(QRectF(10, rowY, 50, 20), 13, kNameRed, Qt::AlignLeft, QStringLiteral("距结束"));
    // Both helpers below place a label at x and move x on, so the order of the calls is the
    // layout: days at 70, hours at 110, minutes at 140, seconds at 170, ending at 190.
    double x = 70;
    auto addValue = [&]() {
        auto *label = addLabel(QRectF(x, rowY, 20, 20), 11, kNameGrey, Qt::AlignCenter, QString());
        label->setAdjustsFontSizeToFitWidth(true);
        label->setBorderColor(kNameGrey);
        label->setBorderWidth(1);
        x += 20;
        return label;
    };
    auto addUnit = [&](const QString &text, double width) {
        addLabel(QRectF(x, rowY, width, 20), 11, kNameGrey, Qt::AlignCenter, text);
        x += width;
    };
    TimeDayLab = addValue();
    addUnit(QStringLiteral("天"), 20);
    TimeHourLab = addValue();
    addUnit(QStringLiteral(":"), 10);
    TimeMinLab = addValue();
    addUnit(QStringLiteral(":"), 10);
    TimeSecLab = addValue();

    if (model->isFlashSale()) {
        const float share = GoodsDetailRules::flashShare(*model);
        // The track is 5 high and starts 17.5 below the prices, which centres it on the countdown
        // row, whose middle is 20 below them.
        auto *track = new Kit::View(QRectF(W / 2 + 20, marketLabel->frame().bottom() + 17.5, W / 5, 5));
        track->setBackgroundColor(kNameLightGrey);
        track->setCornerRadius(2.5);
        track->setClipsToBounds(true);
        contentView()->addSubview(track);
        // The filled part is that share of the track: at W = 400 the track is 80 wide, and a share
        // of 0.25 fills 20.
        shareFill = new Kit::View(QRectF(0, 0, double(share) * W / 5, 5));
        shareFill->setBackgroundColor(kNameRed);
        shareFill->setCornerRadius(2.5);
        track->addSubview(shareFill);
        shareLabel = addLabel(QRectF(track->frame().right() + 5, rowY, W / 4, 20), 12, kNameGrey,
                              Qt::AlignLeft, GoodsDetailRules::flashShareText(share));
    }
    addSeparator(nameH + captionH + 89);

    // Fills the boxes at once rather than after the first tick; it has to follow their creation,
    // as it writes into them.
    OverTimeAction();
    // Tested again here because the stop inside OverTimeAction comes before the start below and
    // could not hold it back.
    if (DetailModel && GoodsDetailRules::countdown(DetailModel->saleEndText(), Kit::Clock::msecsSinceEpoch())
                           .value_or(GoodsDetailRules::Countdown())
                           .over())
        return; // over, or no readable end: no timer
    timer->start(1000, true);
}

void GoodsDetailGoodNameCell::OverTimeAction()
{
    if (!DetailModel || !TimeDayLab)
        return;
    // An unreadable end counts as over.
    const auto left = GoodsDetailRules::countdown(DetailModel->saleEndText(), Kit::Clock::msecsSinceEpoch())
                          .value_or(GoodsDetailRules::Countdown());
    TimeDayLab->setText(GoodsDetailRules::countdownText(left.days));
    TimeHourLab->setText(GoodsDetailRules::countdownText(left.hours));
    TimeMinLab->setText(GoodsDetailRules::countdownText(left.minutes));
    TimeSecLab->setText(GoodsDetailRules::countdownText(left.seconds));
    // Stops only after the boxes are written, so they keep showing the final values.
    if (left.over())
        timer->stop();
}
