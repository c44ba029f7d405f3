#pragma once

#include "Kit/TableViewCell.h"
#include "Plaza/ShopFront/Models/PGShopModel.h"

namespace Kit {
class Label;
}

// One fact of the shop information page: its caption on the left, its text (any number of
// lines) beside it.
class ShopMessageCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit ShopMessageCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                             const QString &reuseIdentifier = QString());

    void FillCellWithModel(const PGShopModel &model);

    // The caption's width: "店铺简介" in the 15-pt font.
    static double captionWidth();
    // The width of the text beside the caption at screen width W.
    static double contentWidth(double W);
    // The height of a text in the 15-pt font laid out `width` wide (0 for an empty text).
    static double textHeight(const QString &text, double width);

    Kit::Label *Titile = nullptr;
    Kit::Label *ContentLab = nullptr;
};
