#pragma once

#include "Kit/TableViewCell.h"
#include "Plaza/ShopFront/Models/PGSectionModel.h"

#include <functional>

namespace Kit {
class Button;
}

// A row of a plaza shop section: equal picture buttons side by side, one per item of the row,
// laid out by the cell kind ("TypeA", "TypeC", "TypeD"). A tap hands on the row's last item
// whose `Id` equals the button's tag, or a new empty item.
class PlazaSectionCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    PlazaSectionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier, const QString &kind);

    // Item i goes to button i (picture and tag); items beyond the buttons are ignored. A button
    // without an item (a reused cell) shows no picture and has tag 0.
    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model);
    void ClickBtn(Kit::Button *button);

    std::function<void(const std::shared_ptr<FirstPageAdsModel> &)> ClickViewBlock;
    std::shared_ptr<PGSectionModel> Model;
    QList<Kit::Button *> buttons;
};
