/*
 * Makes one full-width tile on a grey background, 0.37 of the width high: 148 for W = 400.
 */
#include "Home/Cells/ZTA1Cell.h"

#include "Kit/Screen.h"

ZTA1Cell::ZTA1Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
}

HomeCellLayout ZTA1Cell::layout(double W)
{
    HomeCellLayout l;
    l.greyBackground = true;
    l.tiles.append(QRectF(0, 0, W, 0.37 * W));
    return l;
}
