/*
 * Splits a floor into a tall left half and two stacked right tiles; the constructor's slot indices
 * follow the append order of the tiles.
 */
#include "Home/Cells/ST1ACell.h"

#include "Kit/Screen.h"

ST1ACell::ST1ACell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnB1 = m_slots.at(1);
    BtnB2 = m_slots.at(2);
}

HomeCellLayout ST1ACell::layout(double W)
{
    HomeCellLayout l;
    // W = 356 gives H = 200, so each right tile is 100 high.
    const double H = 0.5 * W / 0.89;
    l.tiles.append(QRectF(0, 0, W / 2, H));
    l.tiles.append(QRectF(W / 2, 0, W / 2, H / 2));
    l.tiles.append(QRectF(W / 2, H / 2, W / 2, H / 2));
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, H));
    l.lines.append(QRectF(W / 2, H / 2 - 0.5, W / 2, 1));
    return l;
}
