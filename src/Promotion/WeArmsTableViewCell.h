#pragma once

#include "Kit/TableViewCell.h"
#include "Promotion/Models/WeArmsGoodsModel.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// A row of sharing material: copy-text and save-pictures buttons at the right, the share count,
// the share text and, for goods material, the put-on-shelf button. The page fills it and moves
// the controls for each item; the cell keeps the item it shows, so every control knows its item
// whatever the number of items.
class WeArmsTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    WeArmsTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void createUI();
    void createRightButton();
    // The put-on-shelf button (tag 1002) and its label (tag 2002).
    void addNewGoodsButton();
    void removeNewGoodsButton();

    // Lays the cell out for the item (pictures, control places, saved and shelf states).
    void fill(const std::shared_ptr<WeArmsGoodsModel> &item, double textHeight);
    // Shows the saved state: the button done and disabled, the label "保存成功".
    void showSaved();

    Kit::Button *copysButton = nullptr;
    Kit::Button *downloadButton = nullptr;
    Kit::Label *downloadLabel = nullptr;
    Kit::Label *bottomLabel = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::Button *goodsButton = nullptr;
    Kit::Label *goodsLabel = nullptr;
    QList<Kit::ImageView *> pictureViews;
    std::shared_ptr<WeArmsGoodsModel> item;

    // Set by the page: the controls' actions with the cell's item.
    std::function<void(const std::shared_ptr<WeArmsGoodsModel> &)> copyText;
    std::function<void(const std::shared_ptr<WeArmsGoodsModel> &)> savePictures;
    std::function<void(const std::shared_ptr<WeArmsGoodsModel> &)> putOnShelf;
    std::function<void(const std::shared_ptr<WeArmsGoodsModel> &, int index)> openPicture;

private:
    Kit::Label *m_copyLabel = nullptr;
    Kit::View *m_strip = nullptr;
};
