/*
 * Draws one gold-ticket card at fixed positions over a background picture. The constructor makes
 * the views, and fill puts in a ticket's texts and keeps the row in the status label's tag. A tap
 * on the clear button over that label reads the tag back and passes the row to
 * statusLabelTapAction, so fill has to run before a tap can report a real row.
 */
#include "Points/GoldPlateNIBCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/GoldPlateRules.h"
#include "Points/Models/GoldPlateModel.h"

namespace {

Kit::Label *goldPlateCellLabel(const QRectF &frame, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

} // namespace

GoldPlateNIBCell::GoldPlateNIBCell(double rowHeight, int tab)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, QString())
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // Inset by 5 above and below, which leaves a gap of 10 between the cards of neighbouring rows.
    bgImageView = new Kit::ImageView(QRectF(10, 5, W - 20, rowHeight - 10), contentView());
    bgImageView->setContentMode(Kit::ContentMode::ScaleToFill);
    bgImageView->setImageNamed(tab == 1 ? QStringLiteral("image_jp_pay")
                               : tab == 2 ? QStringLiteral("image_jp_invalid")
                                          : QStringLiteral("image_jp"));
    // Used for the face-value label alone; the other labels stay white on every tab.
    const QColor plateColor = tab == 1 ? Qt::yellow : Qt::white;
    noLabel = goldPlateCellLabel(QRectF(20, 10, 150, 15), Kit::systemFont(10), Qt::white, contentView());
    balanceLabel = goldPlateCellLabel(QRectF(20, 32, 40, 20), Kit::systemFont(12), Qt::white, contentView());
    balanceLabel->setText(QStringLiteral("余额￥"));
    moneyLabel = goldPlateCellLabel(QRectF(60, 24, 150, 34), Kit::boldSystemFont(28), Qt::white, contentView());
    goldPlateLabel = goldPlateCellLabel(QRectF(W / 2 - 20, 10, 110, 15), Kit::systemFont(11), plateColor, contentView());
    effectiveLabel = goldPlateCellLabel(QRectF(W / 4, 62, 160, 20), Kit::systemFont(10), Qt::white, contentView());
    statusLabel = goldPlateCellLabel(QRectF(W - 85, 15, 60, rowHeight - 30), Kit::boldSystemFont(15), Qt::white,
                                     contentView());
    statusLabel->setNumberOfLines(2);
    statusLabel->setTextAlignment(Qt::AlignCenter);
    // Created after the label and with the same frame, so it lies on top and receives the taps.
    statusButton = new Kit::Button(statusLabel->frame(), contentView());
    statusButton->setBackgroundColor(Qt::transparent);
    statusButton->addTarget(this, [this] {
        // Looked up at the moment of the tap, so the handler may be set after construction;
        // without one the tap does nothing.
        if (statusLabelTapAction)
            statusLabelTapAction(statusLabel->tag() - 9000);
    });
}

void GoldPlateNIBCell::fill(const GoldPlateModel &ticket, int row)
{
    noLabel->setText(QStringLiteral("No.%1").arg(ticket.goldID.toString()));
    moneyLabel->setText(GoldPlateRules::moneyText(ticket.amount));
    goldPlateLabel->setText(QStringLiteral("金票:%1").arg(GoldPlateRules::moneyText(ticket.totalamount)));
    effectiveLabel->setText(GoldPlateRules::validityText(ticket.beginDt, ticket.endDt));
    statusLabel->setText(GoldPlateRules::buttonLines(ticket.btn_txt));
    // Row 3 is stored as 9003, and the tap handler takes the 9000 off again.
    statusLabel->setTag(9000 + row);
}
