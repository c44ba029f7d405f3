/*
 * Lays out a floor cell once and refills it for each floor shown. build creates the views and must
 * run before the first fill, since FillCellWithModel only touches the slots and title picture that
 * exist. A fill keeps the floor in Info and writes each item's tag on its slot; a tap goes the
 * other way, from the tag through itemForTag to the item handed to ClickViewBlock.
 */
#include "Home/Cells/HomeSectionCell.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"

HomeSectionCell::HomeSectionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
}

Kit::Button *HomeSectionCell::makeSlot(const QRectF &frame, bool tappable)
{
    auto *button = new Kit::Button(frame);
    button->setBackgroundColor(Qt::transparent);
    button->setAdjustsImageWhenHighlighted(false);
    if (tappable)
        button->addTarget(this, [this, button] { ClickBtn(button); });
    contentView()->addSubview(button);
    return button;
}

void HomeSectionCell::build(const HomeCellLayout &layout)
{
    if (layout.greyBackground)
        contentView()->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // Views are added from back to front, so the divider lines come last and stay visible over the
    // pictures.
    for (const QRectF &band : layout.greyBands) {
        auto *view = new Kit::View(band);
        view->setBackgroundColor(Kit::RGBColor(240, 240, 240));
        contentView()->addSubview(view);
    }
    if (!layout.titleImage.isNull()) {
        m_title = new Kit::ImageView(layout.titleImage);
        contentView()->addSubview(m_title);
    }
    for (const QRectF &frame : layout.tiles)
        m_slots.append(makeSlot(frame, true));
    for (const QRectF &frame : layout.lines) {
        auto *line = new Kit::View(frame);
        line->setBackgroundColor(Kit::RGBColor(248, 248, 248));
        contentView()->addSubview(line);
    }
}

QUrl HomeSectionCell::imageUrl(const QString &address)
{
    return QUrl(address.trimmed());
}

void HomeSectionCell::showPicture(Kit::Button *button, const QString &address)
{
    // A reused cell still holds the previous floor's picture, so a blank address must clear it and
    // not merely skip the load.
    if (address.trimmed().isEmpty())
        button->setImage(QPixmap());
    else
        button->setImageWithURL(imageUrl(address));
}

void HomeSectionCell::FillCellWithModel(const std::shared_ptr<Buy_List_Model> &model)
{
    if (!model)
        return;
    Info = model;
    const auto &items = model->ListArr;
    if (m_title) {
        // The title picture comes from the first item alone; an empty floor or a null first item
        // clears it.
        const QString title = items.isEmpty() || !items.first() ? QString()
                                                                 : items.first()->title_img;
        if (title.trimmed().isEmpty())
            m_title->setImage(QPixmap());
        else
            m_title->setImageWithURL(imageUrl(title));
    }
    // The loop runs over the slots, not the items, so a reused cell keeps nothing old: with four
    // slots and two items, slots 2 and 3 are cleared.
    for (int i = 0; i < m_slots.size(); ++i) {
        Kit::Button *slot = m_slots.at(i);
        const FirstPageAdsModel *item = i < items.size() ? items.at(i).get() : nullptr;
        showPicture(slot, item ? item->img_url : QString());
        slot->setTag(item ? item->tagValue() : 0);
    }
}

void HomeSectionCell::setClickViewBlock(std::function<void(std::shared_ptr<FirstPageAdsModel>)> block)
{
    ClickViewBlock = std::move(block);
}

std::shared_ptr<FirstPageAdsModel> HomeSectionCell::itemForTag(const Buy_List_Model *floor, int tag)
{
    // Starting from an empty item means the result is never null, even without a floor or a match.
    auto candidate = std::make_shared<FirstPageAdsModel>();
    if (!floor)
        return candidate;
    // The search goes on after a match so that the last one wins: if the first and third items
    // match the tag, the third is returned.
    for (const auto &item : floor->ListArr) {
        if (item && item->matchesTag(tag))
            candidate = item;
    }
    return candidate;
}

void HomeSectionCell::ClickBtn(Kit::Button *button)
{
    if (!ClickViewBlock || !button)
        return;
    // The call goes through a copy, so the running block stays alive even if it replaces
    // ClickViewBlock.
    auto block = ClickViewBlock;
    block(itemForTag(Info.get(), button->tag()));
}

void HomeSectionCell::setSelected(bool selected, bool animated)
{
    Kit::TableViewCell::setSelected(selected, animated);
}
