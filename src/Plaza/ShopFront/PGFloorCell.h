#pragma once

#include "Kit/TableViewCell.h"
#include "Plaza/ShopFront/Models/PGSectionModel.h"

#include <functional>

namespace Kit {
class Button;
}

// The base of the shop front's floor cells: the row it shows and the block a tap calls with
// the row and, for cells that report one item, that item (otherwise null).
class PGFloorCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    using Click = std::function<void(const std::shared_ptr<PGSectionModel> &row,
                                     const std::shared_ptr<FirstPageAdsModel> &item)>;

    PGFloorCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    virtual void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model);
    void setClickBlock(Click block) { ClickBlock = std::move(block); }

    std::shared_ptr<PGSectionModel> Model;
    Click ClickBlock;

protected:
    // Calls the block, when one is set.
    void report(const std::shared_ptr<FirstPageAdsModel> &item);
    // A clear picture button at `frame` in the content view.
    Kit::Button *makeButton(const QRectF &frame);
    // Shows a picture address on the button; a blank address leaves the earlier picture.
    static void showPicture(Kit::Button *button, const QString &address);
    // The first item of the row, or null.
    std::shared_ptr<FirstPageAdsModel> firstItem() const;
    // Picture rows: `count` buttons of width W / count at y 5 with 1-pt dividers between them;
    // item i goes to button i (with its picture, tagged with its Id; an item without picture
    // leaves the button's picture and tag); a tap reports the row's last item whose Id equals
    // the button's tag, or an empty item.
    QList<Kit::Button *> makePictureRow(int count);
    void fillPictureRow(const QList<Kit::Button *> &buttons);
};
