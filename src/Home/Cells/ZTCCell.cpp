/*
 * Sets three equal tiles on a grey background, the outer two flush with the edges.
 */
#include "Home/Cells/ZTCCell.h"

#include "Kit/Screen.h"

ZTCCell::ZTCCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnA2 = m_slots.at(1);
    BtnA3 = m_slots.at(2);
}

HomeCellLayout ZTCCell::layout(double W)
{
    HomeCellLayout l;
    const double b = 0.32 * W;
    const double h = b / 0.85;
    l.greyBackground = true;
    l.tiles.append(QRectF(0, 0, b, h));
    // Half the leftover width goes on each side: W = 425 gives tiles 136 wide and gaps of 8.5.
    l.tiles.append(QRectF(b + (W - 3 * b) / 2, 0, b, h));
    l.tiles.append(QRectF(W - b, 0, b, h));
    return l;
}
