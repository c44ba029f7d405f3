/*
 * Holds what the floor cells share: the current row, the way taps are reported, and helpers for
 * buttons and pictures. A subclass makes its buttons in its constructor and, when filled, calls
 * the base fill first, since the helpers read the stored row. Taps end in report, which passes the
 * row and an item to ClickBlock.
 */
#include "Plaza/ShopFront/PGFloorCell.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"

#include <QUrl>

PGFloorCell::PGFloorCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
}

void PGFloorCell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    Model = model;
}

// A null item means the tap concerns the row as a whole. Without a ClickBlock the tap does
// nothing.
void PGFloorCell::report(const std::shared_ptr<FirstPageAdsModel> &item)
{
    if (ClickBlock)
        ClickBlock(Model, item);
}

Kit::Button *PGFloorCell::makeButton(const QRectF &frame)
{
    auto *button = new Kit::Button(frame);
    button->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(button);
    return button;
}

// A blank address starts no load; spaces around an address are cut off before it is used.
void PGFloorCell::showPicture(Kit::Button *button, const QString &address)
{
    if (!address.trimmed().isEmpty())
        button->setImageWithURL(QUrl(address.trimmed()));
}

// Null when the cell has no row or the row has no items, so callers must check.
std::shared_ptr<FirstPageAdsModel> PGFloorCell::firstItem() const
{
    return Model && !Model->Data.isEmpty() ? Model->Data.first() : nullptr;
}

// At W = 290 and a count of 2, the buttons are 145 wide and 100 high, at x 0 and 145.
QList<Kit::Button *> PGFloorCell::makePictureRow(int count)
{
    const double W = Kit::Screen::width();
    const double h = W / 2.9;
    QList<Kit::Button *> buttons;
    for (int i = 0; i < count; ++i) {
        Kit::Button *button = makeButton(QRectF(W * i / count, 5, W / count, h));
        // The row and the tag are read at the time of the tap, so one handler serves every later
        // fill.
        button->addTarget(this, [this, button] {
            std::shared_ptr<FirstPageAdsModel> found;
            if (Model) {
                for (const auto &item : std::as_const(Model->Data)) {
                    // The search runs to the end, so the last item with a matching Id is reported.
                    if (item && item->matchesTag(button->tag()))
                        found = item;
                }
            }
            report(found ? found : std::make_shared<FirstPageAdsModel>());
        });
        buttons.append(button);
    }
    // Starts at 1 to draw lines only between buttons: a count of 3 gives two, each centred on a
    // shared edge.
    for (int i = 1; i < count; ++i) {
        auto *line = new Kit::View(QRectF(W * i / count - 0.5, 0, 1, h));
        line->setBackgroundColor(Kit::RGBColor(248, 248, 248));
        contentView()->addSubview(line);
    }
    return buttons;
}

void PGFloorCell::fillPictureRow(const QList<Kit::Button *> &buttons)
{
    if (!Model)
        return;
    // Stops at the shorter of the two lists, so surplus items are ignored.
    for (int i = 0; i < buttons.size() && i < Model->Data.size(); ++i) {
        const auto &item = Model->Data.at(i);
        if (!item || item->img_url.trimmed().isEmpty())
            continue;
        showPicture(buttons.at(i), item->img_url);
        // The tag is the link from the button to its item, which the tap handler matches against
        // Id.
        buttons.at(i)->setTag(item->tagValue());
    }
}
