/*
 * Stacks three picture buttons and takes all three pictures from the row's first item. The cell
 * starts with a general layout, and each fill with a known type moves the buttons to that type's
 * frames. Only the middle button takes taps.
 */
#include "Plaza/ShopFront/PGF4Cell.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"

PGF4Cell::PGF4Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const auto frames = layoutFor(QString(), Kit::Screen::width());
    HeadBtn = makeButton(frames[0]);
    HeadBtn->setUserInteractionEnabled(false);
    BtnA = makeButton(frames[1]);
    BtnA->addTarget(this, [this] { report(nullptr); });
    FootBtn = makeButton(frames[2]);
    FootBtn->setUserInteractionEnabled(false);
}

// An absent head or foot keeps its slot with height 0, so the order of the three frames never
// changes. At W = 380, "F4D" puts the head at 5 to 55, the block at 55 to 245 and the foot at 245
// to about 278.
std::array<QRectF, 3> PGF4Cell::layoutFor(const QString &type, double W)
{
    const double head = W / 7.6;
    const double block = W / 2;
    const double foot = W / 11.4;
    if (type == u"F4A")
        return { QRectF(0, 5, W, 0), QRectF(0, 5, W, block), QRectF(0, 5 + block, W, 0) };
    if (type == u"F4B")
        return { QRectF(0, 5, W, head), QRectF(0, 5 + head, W, block), QRectF(0, 5 + head + block, W, 0) };
    if (type == u"F4C")
        return { QRectF(0, 5, W, 0), QRectF(0, 5, W, block), QRectF(0, 5 + block, W, foot) };
    if (type == u"F4D")
        return { QRectF(0, 5, W, head), QRectF(0, 5 + head, W, block), QRectF(0, 5 + head + block, W, foot) };
    return { QRectF(0, 0, W, head), QRectF(0, head, W, block), QRectF(0, head + block, W, head) };
}

void PGF4Cell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    // Must come first, because firstItem reads the row stored here.
    PGFloorCell::FillCellWithModel(model);
    auto item = firstItem();
    if (item) {
        showPicture(BtnA, item->img_url);
        if (!item->img_url.trimmed().isEmpty())
            BtnA->setTag(item->tagValue());
        showPicture(HeadBtn, item->title_img);
        showPicture(FootBtn, item->bottom_img);
    }
    const QString type = model ? model->typeText() : QString();
    // Other types keep the frames the cell already has; the general layout is applied only at
    // construction.
    if (type != u"F4A" && type != u"F4B" && type != u"F4C" && type != u"F4D")
        return;
    const auto frames = layoutFor(type, Kit::Screen::width());
    HeadBtn->setFrame(frames[0]);
    BtnA->setFrame(frames[1]);
    FootBtn->setFrame(frames[2]);
}
