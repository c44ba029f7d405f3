/*
 * Sets two tiles against the left and right edges of a grey background; W = 400 gives widths of
 * 196 and a gap of 8.
 */
#include "Home/Cells/ZTBCell.h"

#include "Kit/Screen.h"

ZTBCell::ZTBCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnA2 = m_slots.at(1);
}

HomeCellLayout ZTBCell::layout(double W)
{
    HomeCellLayout l;
    const double b = 0.49 * W;
    const double h = 0.76 * b;
    l.greyBackground = true;
    l.tiles.append(QRectF(0, 0, b, h));
    l.tiles.append(QRectF(W - b, 0, b, h));
    return l;
}
