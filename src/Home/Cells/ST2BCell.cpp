/*
 * Sets four equal tiles in one row, with a divider on each inner boundary.
 */
#include "Home/Cells/ST2BCell.h"

#include "Kit/Screen.h"

ST2BCell::ST2BCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnA2 = m_slots.at(1);
    BtnA3 = m_slots.at(2);
    BtnA4 = m_slots.at(3);
}

HomeCellLayout ST2BCell::layout(double W)
{
    HomeCellLayout l;
    l.tiles.append(QRectF(0, 0, W / 4, W / 3));
    l.tiles.append(QRectF(W / 4, 0, W / 4, W / 3));
    l.tiles.append(QRectF(W / 2, 0, W / 4, W / 3));
    l.tiles.append(QRectF(3 * W / 4, 0, W / 4, W / 3));
    // Each line is 1 wide and starts 0.5 before its boundary, so it straddles both tiles: W = 360
    // gives x 89.5, 179.5 and 269.5.
    l.lines.append(QRectF(W / 4 - 0.5, 0, 1, W / 3));
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, W / 3));
    l.lines.append(QRectF(3 * W / 4 - 0.5, 0, 1, W / 3));
    return l;
}
