/*
 * Sets two half-width tiles side by side; W = 360 gives 180 by 90 each, with the divider running
 * from x 179.5 to 180.5.
 */
#include "Home/Cells/ST3ACell.h"

#include "Kit/Screen.h"

ST3ACell::ST3ACell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnB1 = m_slots.at(1);
}

HomeCellLayout ST3ACell::layout(double W)
{
    HomeCellLayout l;
    l.tiles.append(QRectF(0, 0, W / 2, W / 4));
    l.tiles.append(QRectF(W / 2, 0, W / 2, W / 4));
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, W / 4));
    return l;
}
