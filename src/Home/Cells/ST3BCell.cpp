/*
 * Builds a two-by-two grid whose slots are read row by row: 0 and 1 above, 2 and 3 below.
 */
#include "Home/Cells/ST3BCell.h"

#include "Kit/Screen.h"

ST3BCell::ST3BCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnA2 = m_slots.at(1);
    BtnB1 = m_slots.at(2);
    BtnB2 = m_slots.at(3);
}

HomeCellLayout ST3BCell::layout(double W)
{
    HomeCellLayout l;
    l.tiles.append(QRectF(0, 0, W / 2, W / 4));
    l.tiles.append(QRectF(W / 2, 0, W / 2, W / 4));
    l.tiles.append(QRectF(0, W / 4, W / 2, W / 4));
    l.tiles.append(QRectF(W / 2, W / 4, W / 2, W / 4));
    // W / 2 is two tile heights, so one line divides both rows: 180 for W = 360.
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, W / 2));
    l.lines.append(QRectF(0, W / 4 - 0.5, W, 1));
    return l;
}
