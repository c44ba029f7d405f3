#pragma once

#include "Kit/TableViewCell.h"
#include "Shop/Setup/Models/CustomInfo.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A row of the customer list, 80 points high: the avatar ("xx_defult" when the customer has
// none), name and mobile, the number and total of the customer's orders, and the profit.
class CustomInfoCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    CustomInfoCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void fill(const std::shared_ptr<CustomInfo> &info);

    Kit::ImageView *avatarView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::Label *tradeLabel = nullptr;
    Kit::Label *profitLabel = nullptr;
};
