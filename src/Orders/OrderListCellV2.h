#pragma once

#include "Kit/TableViewCell.h"
#include "Orders/Models/OrderSInfo.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The row of one goods line in the order lists: picture, name, unit price, specification and
// pieces, 95 points high.
class OrderListCellV2 : public Kit::TableViewCell
{
    Q_OBJECT

public:
    OrderListCellV2(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void createUI();
    // Fills the row from a goods line (the list pages call it).
    void fillWithLine(const OrderSInfo &line);

    Kit::ImageView *goodsImageView = nullptr;
    Kit::Label *goodsNameLabel = nullptr;
    Kit::Label *goodsCategoryLabel = nullptr;
    Kit::Label *goodsMoneyLabel = nullptr;
    Kit::Label *goodsNumLabel = nullptr;
};
