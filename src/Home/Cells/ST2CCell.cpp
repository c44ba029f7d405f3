/*
 * Sets one half-width tile and two quarter-width tiles side by side in one row.
 */
#include "Home/Cells/ST2CCell.h"

#include "Kit/Screen.h"

ST2CCell::ST2CCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnC1 = m_slots.at(1);
    BtnC2 = m_slots.at(2);
}

HomeCellLayout ST2CCell::layout(double W)
{
    HomeCellLayout l;
    // W = 360 gives widths of 180, 90 and 90, which fill the row, all 120 high.
    l.tiles.append(QRectF(0, 0, W / 2, W / 3));
    l.tiles.append(QRectF(W / 2, 0, W / 4, W / 3));
    l.tiles.append(QRectF(3 * W / 4, 0, W / 4, W / 3));
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, W / 3));
    l.lines.append(QRectF(3 * W / 4 - 0.5, 0, 1, W / 3));
    return l;
}
