/*
 * Creates three buttons of zero height in the constructor, then fills and sizes them from a
 * floor's first item and type instead of a fixed layout.
 */
#include "Home/Cells/ZTA5Cell.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"

ZTA5Cell::ZTA5Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HomeSectionCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    contentView()->setBackgroundColor(Qt::transparent);
    HeadBtn = makeSlot(QRectF(0, 0, W, 0), false);
    BtnA = makeSlot(QRectF(0, 0, W, 0), true);
    FootBtn = makeSlot(QRectF(0, 0, W, 0), false);
    m_slots = { BtnA };
}

std::optional<ZTA5Cell::Bands> ZTA5Cell::bandsForType(const QString &type, double W)
{
    if (type == u"ZTA5A")
        return Bands { 0, 0 };
    // For W = 400 this gives a head of 52 and no foot, so the middle picture starts at y 52.
    if (type == u"ZTA5B")
        return Bands { 0.13 * W, 0 };
    if (type == u"ZTA5C")
        return Bands { 0, 0.13 * W };
    if (type == u"ZTA5D")
        return Bands { 0.13 * W, 0.13 * W };
    return std::nullopt;
}

void ZTA5Cell::FillCellWithModel(const std::shared_ptr<Buy_List_Model> &model)
{
    // Stored before the early return, so Info follows the model even when the pictures and frames
    // are left as they were.
    Info = model;
    if (!model || model->ListArr.isEmpty())
        return;
    const std::shared_ptr<FirstPageAdsModel> &item = model->ListArr.first();
    showPicture(BtnA, item ? item->img_url : QString());
    BtnA->setTag(item ? item->tagValue() : 0);
    showPicture(HeadBtn, item ? item->title_img : QString());
    showPicture(FootBtn, item ? item->bottom_img : QString());
    const double W = Kit::Screen::width();
    // An unknown type keeps the frames of the previous fill, or zero height on a new cell.
    if (const auto bands = bandsForType(model->Type, W)) {
        HeadBtn->setFrame(QRectF(0, 0, W, bands->head));
        BtnA->setFrame(QRectF(0, bands->head, W, 0.5 * W));
        FootBtn->setFrame(QRectF(0, bands->head + 0.5 * W, W, bands->foot));
    }
}
