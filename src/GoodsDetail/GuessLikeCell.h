#pragma once

#include "GoodsDetail/Models/GuessLikeModel.h"
#include "Kit/AttributedText.h"
#include "Kit/CollectionViewCell.h"

#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
}

// A goods tile of the guess-you-like grid: picture, name (two lines at most) and price.
class GuessLikeCell : public Kit::CollectionViewCell
{
    Q_OBJECT

public:
    explicit GuessLikeCell(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Rebuilds the tile's views and shows the goods.
    void FillCellWith(const std::shared_ptr<GuessLikeModel> &model);
    // The buy button's action: hands the goods id to BuyBtnClick.
    void BuyClick();
    // "￥128.50" with the decimals after the first "." smaller (12 pt) in orange-red; a text
    // without a part after a point unstyled.
    static Kit::AttributedText GetFrommatStr(const QString &text);
    // The price text of a goods: "￥" and the amount with two decimals; "￥0.00" without one.
    static QString priceText(const QVariant &costPrice);
    // The edition's placeholder picture; empty for a bundle of no edition.
    static QString placeholderName();

    Kit::ImageView *IMG = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::ImageView *HuanIMG = nullptr;
    Kit::Label *UseScroeLab = nullptr;
    Kit::Button *BuyBtn = nullptr;
    std::shared_ptr<GuessLikeModel> info;
    std::function<void(const QVariant &goodsId)> BuyBtnClick;
};
