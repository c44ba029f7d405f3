/*
 * Puts three square tiles in a row below a grey band.
 */
#include "Home/Cells/ST2ACell.h"

#include "Kit/Screen.h"

ST2ACell::ST2ACell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnC1 = m_slots.at(1);
    BtnC2 = m_slots.at(2);
}

HomeCellLayout ST2ACell::layout(double W)
{
    HomeCellLayout l;
    l.greyBands.append(QRectF(0, 0, W, 5));
    // The y of 5 is the band's height, so both must change together; W = 360 gives squares of 120.
    l.tiles.append(QRectF(0, 5, W / 3, W / 3));
    l.tiles.append(QRectF(W / 3, 5, W / 3, W / 3));
    l.tiles.append(QRectF(2 * W / 3, 5, W / 3, W / 3));
    return l;
}
