/*
 * Draws one gold ticket as a table cell. The constructor builds the picture and its white labels
 * once, and fill() only replaces their texts, so a cell shows no ticket data until fill() is
 * called.
 */
#include "Checkout/OrderGoldenCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/GoldPlateRules.h"
#include "Points/Models/GoldPlateModel.h"

OrderGoldenCell::OrderGoldenCell(double rowHeight)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, QString())
{
    // The row's width less the editing mark.
    const double w = Kit::Screen::width() - 50;
    contentView()->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    bgImageView = new Kit::ImageView(QRectF(5, 8, w, rowHeight - 16), contentView());
    bgImageView->setImageNamed(QStringLiteral("image_jp"));
    bgImageView->setContentMode(Kit::ContentMode::ScaleToFill);
    // The labels are children of the picture, so their coordinates count from its corner, not from
    // the cell's.
    noLabel = new Kit::Label(QRectF(15, 5, 200, 15), bgImageView);
    noLabel->setFont(Kit::systemFont(10));
    noLabel->setTextColor(Qt::white);
    auto *yuan = new Kit::Label(QRectF(15, 25, 25, 30), bgImageView);
    yuan->setFont(Kit::boldSystemFont(20));
    yuan->setTextColor(Qt::white);
    yuan->setText(QStringLiteral("￥"));
    moneyLabel = new Kit::Label(QRectF(40, 18, w * 0.55, 40), bgImageView);
    moneyLabel->setFont(Kit::boldSystemFont(30));
    moneyLabel->setTextColor(Qt::white);
    // Tied to the picture's bottom edge: with rowHeight 100 the picture is 84 high and this label
    // spans 62 to 77.
    effectiveLabel = new Kit::Label(QRectF(15, rowHeight - 16 - 22, w - 30, 15), bgImageView);
    effectiveLabel->setFont(Kit::systemFont(10));
    effectiveLabel->setTextColor(Qt::white);
}

// All three variable texts are overwritten, so a cell can be filled again without traces of the
// previous ticket.
void OrderGoldenCell::fill(const GoldPlateModel &ticket)
{
    noLabel->setText(QStringLiteral("No.%1").arg(ticket.goldID.toString()));
    moneyLabel->setText(GoldPlateRules::moneyText(ticket.amount));
    effectiveLabel->setText(GoldPlateRules::validityText(ticket.beginDt, ticket.endDt));
}
