/*
 * Builds a winner row from two centred, transparent labels side by side and refills them from a
 * record whenever the table asks for that row.
 */
#include "Activities/Lottery/RotaryCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyValue.h"

namespace {

Kit::Label *rowLabel(const QRectF &frame, Kit::View *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(12));
    label->setTextAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

RotaryCell::RotaryCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    // Each label gets half of the screen width less 40, so 160 on a screen 360 wide.
    const double half = (Kit::Screen::width() - 40) / 2;
    ValueLab = rowLabel(QRectF(0, 0, half, rowHeight), contentView());
    keyLab = rowLabel(QRectF(half, 0, half, rowHeight), contentView());
}

void RotaryCell::fillCellWith(const QVariant &row)
{
    const QVariantMap map = row.toMap();
    // Both texts are set on each call, so a reused row keeps nothing of the winner it showed
    // before.
    ValueLab->setText(ReplyValue::text(map.value(QStringLiteral("uname"))));
    keyLab->setText(ReplyValue::text(map.value(QStringLiteral("pname"))));
}
