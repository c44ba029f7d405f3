/*
 * Places one half-width tile at the left and a two-by-two block at the right; the constructor's
 * indices 0 to 4 follow the append order: tall tile, upper pair, lower pair.
 */
#include "Home/Cells/ST1CCell.h"

#include "Kit/Screen.h"

ST1CCell::ST1CCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    build(layout(Kit::Screen::width()));
    BtnA1 = m_slots.at(0);
    BtnC1 = m_slots.at(1);
    BtnC2 = m_slots.at(2);
    BtnC3 = m_slots.at(3);
    BtnC4 = m_slots.at(4);
}

HomeCellLayout ST1CCell::layout(double W)
{
    HomeCellLayout l;
    // W = 356 gives H = 200 and small tiles of 89 by 100.
    const double H = 0.5 * W / 0.89;
    l.tiles.append(QRectF(0, 0, W / 2, H));
    l.tiles.append(QRectF(W / 2, 0, W / 4, H / 2));
    l.tiles.append(QRectF(3 * W / 4, 0, W / 4, H / 2));
    l.tiles.append(QRectF(W / 2, H / 2, W / 4, H / 2));
    l.tiles.append(QRectF(3 * W / 4, H / 2, W / 4, H / 2));
    l.lines.append(QRectF(W / 2 - 0.5, 0, 1, H));
    l.lines.append(QRectF(3 * W / 4 - 0.5, 0, 1, H));
    // Starts at W / 2, so it divides the small tiles and leaves the tall one whole.
    l.lines.append(QRectF(W / 2, H / 2 - 0.5, W / 2, 1));
    return l;
}
