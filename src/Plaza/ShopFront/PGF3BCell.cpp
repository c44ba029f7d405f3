/*
 * Fills the floor with two half-width pictures; the base class builds the buttons, tags them on
 * each fill and handles their taps.
 */
#include "Plaza/ShopFront/PGF3BCell.h"

PGF3BCell::PGF3BCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const QList<Kit::Button *> buttons = makePictureRow(2);
    Btn1 = buttons.at(0);
    Btn2 = buttons.at(1);
}

void PGF3BCell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    PGFloorCell::FillCellWithModel(model);
    fillPictureRow({ Btn1, Btn2 });
}
