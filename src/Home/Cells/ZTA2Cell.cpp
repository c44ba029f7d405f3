/*
 * Stacks a full-width tile under a title picture: for W = 400 the title takes 52 and the tile the
 * next 148.
 */
#include "Home/Cells/ZTA2Cell.h"

#include "Kit/Screen.h"

ZTA2Cell::ZTA2Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    IMG = m_title;
}

HomeCellLayout ZTA2Cell::layout(double W)
{
    HomeCellLayout l;
    l.greyBackground = true;
    l.titleImage = QRectF(0, 0, W, 0.13 * W);
    l.tiles.append(QRectF(0, 0.13 * W, W, 0.37 * W));
    return l;
}
