/*
 * Shows the picture of the row's first item as one full-width button; its tap passes null for the
 * item, so the handler works from the row alone.
 */
#include "Plaza/ShopFront/PGF3TITLECell.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"

PGF3TITLECell::PGF3TITLECell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    Btn1 = makeButton(QRectF(0, 5, W, W / 7.6));
    Btn1->addTarget(this, [this] { report(nullptr); });
}

void PGF3TITLECell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    PGFloorCell::FillCellWithModel(model);
    if (auto item = firstItem())
        showPicture(Btn1, item->img_url);
}
