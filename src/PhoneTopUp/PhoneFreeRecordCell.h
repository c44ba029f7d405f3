#pragma once

#include "Kit/TableViewCell.h"

namespace Kit {
class Button;
class ImageView;
class Label;
class View;
}
class PhoneRecordModel;

// One top-up order card: the seller line, the item band, the total and the two buttons. Built
// once and filled for each row it is handed out for.
class PhoneFreeRecordCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    PhoneFreeRecordCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void fill(const PhoneRecordModel &record, int row);

    Kit::ImageView *iconImageView = nullptr;
    Kit::Label *phoneFreeLabel = nullptr;
    Kit::Label *stateLabel = nullptr;
    Kit::ImageView *goodsImageView = nullptr;
    Kit::Label *goodsNameLabel = nullptr;
    Kit::Label *goodsCategoryLabel = nullptr;
    Kit::Label *goodsMoneyLabel = nullptr;
    Kit::Label *goodsNumLabel = nullptr;
    Kit::Label *goodsAllNumLabel = nullptr;
    Kit::Label *goodsAllMoneyLabel = nullptr;
    Kit::Label *freightLabel = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *payButton = nullptr;
    // The row the buttons were last filled for.
    int row = -1;

private:
    void createUI();
    void createCenterView(Kit::View *card);
    void createCellBottom(Kit::View *card);
};
