/*
 * Builds a fixed set of picture buttons once, from the cell kind, and refills them for each row
 * shown. Filling stores the row and writes each item's tag value on its button. A tap reads that
 * tag back and looks the item up in the stored row, so Model and the tags must come from the same
 * fill.
 */
#include "Plaza/PlazaSectionCell.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/View.h"
#include "Plaza/PlazaPageRules.h"

#include <QPixmap>
#include <QUrl>

PlazaSectionCell::PlazaSectionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                   const QString &kind)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const double W = Kit::Screen::width();
    for (const QRectF &frame : PlazaPageRules::buttonFrames(kind, W)) {
        auto *button = new Kit::Button(frame);
        button->setBackgroundColor(Qt::transparent);
        // Captures the button rather than a tag, because the tag changes with every fill.
        button->addTarget(this, [this, button] { ClickBtn(button); });
        contentView()->addSubview(button);
        buttons.append(button);
    }
    // Dividers are added after the buttons, so they lie on top of the pictures.
    for (const QRectF &frame : PlazaPageRules::dividerFrames(kind, W)) {
        auto *line = new Kit::View(frame);
        line->setBackgroundColor(Kit::RGBColor(248, 248, 248));
        contentView()->addSubview(line);
    }
}

void PlazaSectionCell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    Model = model;
    for (int i = 0; i < buttons.size(); ++i) {
        Kit::Button *button = buttons.at(i);
        // Covers both a missing row and a row with fewer items than buttons.
        const auto item = model && i < model->Data.size() ? model->Data.at(i) : nullptr;
        if (!item) {
            // A reused cell must not show the picture of an earlier row.
            button->setImage(QPixmap());
            button->setTag(0);
            continue;
        }
        button->setImageWithURL(QUrl(item->img_url.trimmed()));
        button->setTag(item->tagValue());
    }
}

void PlazaSectionCell::ClickBtn(Kit::Button *button)
{
    // Without a row the lookup runs on an empty list, so the handler still gets a new empty item
    // and not null.
    const auto item = PlazaPageRules::itemForTag(Model ? Model->Data : FirstPageAdsModelList(), button->tag());
    if (ClickViewBlock)
        ClickViewBlock(item);
}
