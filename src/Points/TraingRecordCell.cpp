/*
 * Lays out a trade row with three lines of text on the left and the state on the right, then fills
 * it from a record. Frames are fixed at construction from the screen width; fill() changes only
 * texts and the state's colour.
 */
#include "Points/TraingRecordCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/GoldPlateRules.h"
#include "Points/Models/TradingRecordModel.h"

namespace {

const QColor traingRecordInk(51, 51, 51);

Kit::Label *traingRecordLabel(const QRectF &frame, double size, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(traingRecordInk);
    return label;
}

} // namespace

TraingRecordCell::TraingRecordCell()
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, QString())
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Qt::white);
    GoldMoneyLabel = traingRecordLabel(QRectF(15, 8, W - 120, 20), 14, contentView());
    JYMoneyLabel = traingRecordLabel(QRectF(15, 28, W - 120, 18), 13, contentView());
    OrderTimeLabel = traingRecordLabel(QRectF(15, 47, W - 120, 16), 12, contentView());
    OrderTimeLabel->setTextColor(Kit::RGBColor(153, 153, 153));
    // At W = 320 this column spans 220 to 305, and the left texts end at 215, so they do not
    // overlap. Its height of 70 centres the state in the row.
    stateLabel = traingRecordLabel(QRectF(W - 100, 0, 85, 70), 14, contentView());
    stateLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (new Kit::View(QRectF(0, 69, W, 1), contentView()))->setBackgroundColor(Kit::RGBColor(235, 235, 235));
}

void TraingRecordCell::fill(const TradingRecordModel &record)
{
    GoldMoneyLabel->setText(QStringLiteral("金票面额:￥%1").arg(GoldPlateRules::moneyText(record.goldstampAmountValue)));
    JYMoneyLabel->setText(QStringLiteral("交易金额:￥%1").arg(GoldPlateRules::moneyText(record.payAmountValue)));
    OrderTimeLabel->setText(QStringLiteral("订单时间:%1").arg(GoldPlateRules::GetHBUseDate(record.createtime)));
    stateLabel->setText(record.state_desc);
    const QColor color = GoldPlateRules::stateColor(record.state_desc);
    // A state without a colour of its own yields an invalid QColor; the normal ink is then set
    // explicitly, replacing any earlier state's colour.
    stateLabel->setTextColor(color.isValid() ? color : traingRecordInk);
}
