/*
 * Makes one full-width tile on a grey background, half as high as it is wide: 200 for W = 400.
 */
#include "Home/Cells/ZTA3Cell.h"

#include "Kit/Screen.h"

ZTA3Cell::ZTA3Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
}

HomeCellLayout ZTA3Cell::layout(double W)
{
    HomeCellLayout l;
    l.greyBackground = true;
    l.tiles.append(QRectF(0, 0, W, 0.5 * W));
    return l;
}
