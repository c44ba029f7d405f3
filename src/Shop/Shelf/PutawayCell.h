#pragma once

#include "Kit/TableViewCell.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"

namespace Kit {
class Button;
class Label;
class Slider;
} // namespace Kit
class PutawayCellDelegate;

// One spec of the put-on-shelf page: its text, sell price, suggested range and profit, and a
// slider with "-" and "+" that move the price in whole yuan inside the range. The row writes
// the price into its record and reports it to the page.
class PutawayCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr double rowHeight = 110;

    PutawayCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void sliderChange();
    void Add();
    void Jian();

    std::shared_ptr<ProductNorInfo> info;
    PutawayCellDelegate *priceChanged = nullptr;
    Kit::Label *ggLabel = nullptr;
    Kit::Label *ggVLabel = nullptr;
    Kit::Label *jyLabel = nullptr;
    Kit::Label *szLabel = nullptr;
    Kit::Label *jyVLabel = nullptr;
    Kit::Label *cbLabel = nullptr;
    Kit::Label *llLabel = nullptr;
    Kit::Button *jianButton = nullptr;
    Kit::Slider *sliderPrice = nullptr;
    Kit::Button *addButton = nullptr;
};
