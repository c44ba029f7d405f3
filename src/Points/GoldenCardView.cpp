/*
 * Draws a ticket as white labels on a picture. The constructor places the labels with bare
 * captions, and fill() later writes the number, amount and validity into them, the last two worded
 * by GoldPlateRules. Until then the card shows no amount.
 */
#include "Points/GoldenCardView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/GoldPlateRules.h"

namespace {

Kit::Label *goldenCardLabel(const QRectF &frame, const QFont &font, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(Qt::white);
    return label;
}

} // namespace

GoldenCardView::GoldenCardView(const QRectF &frame, QWidget *parent)
    : Kit::ImageView(frame, parent)
{
    const double W = Kit::Screen::width();
    setImageNamed(QStringLiteral("image_jp"));
    noLabel = goldenCardLabel(QRectF(20, 5, 200, 15), Kit::systemFont(10), this);
    noLabel->setText(QStringLiteral("No."));
    goldenCardLabel(QRectF(30, 30, 30, 30), Kit::boldSystemFont(22), this)->setText(QStringLiteral(" ￥"));
    goldenMoneyLabel = goldenCardLabel(QRectF(70, 20, 140, 40), Kit::boldSystemFont(35), this);
    // Placed by the screen width, not by the frame's: x is 225 at W = 375.
    goldenCardLabel(QRectF(W / 5 * 3, 40, 55, 20), Kit::systemFont(22), this)->setText(QStringLiteral("金票"));
    effectiveLabel = goldenCardLabel(QRectF(20, 70, 300, 15), Kit::systemFont(10), this);
    effectiveLabel->setText(QStringLiteral("有效期："));
}

// Replaces whole texts, prefix included, so it can be called again for another ticket. An empty
// goldID leaves just the prefix.
void GoldenCardView::fill(const QVariant &goldID, const QVariant &amount, const QString &beginDt, const QString &endDt)
{
    noLabel->setText(QStringLiteral("No.%1").arg(goldID.toString()));
    goldenMoneyLabel->setText(GoldPlateRules::moneyText(amount));
    effectiveLabel->setText(GoldPlateRules::validityText(beginDt, endDt));
}
