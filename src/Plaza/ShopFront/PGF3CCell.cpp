/*
 * Fills the floor with three pictures, each a third of the width; the base class builds the
 * buttons, tags them and handles taps.
 */
#include "Plaza/ShopFront/PGF3CCell.h"

PGF3CCell::PGF3CCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const QList<Kit::Button *> buttons = makePictureRow(3);
    Btn1 = buttons.at(0);
    Btn2 = buttons.at(1);
    Btn3 = buttons.at(2);
}

void PGF3CCell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    PGFloorCell::FillCellWithModel(model);
    fillPictureRow({ Btn1, Btn2, Btn3 });
}
