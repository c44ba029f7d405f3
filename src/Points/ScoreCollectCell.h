#pragma once

#include "Common/Models/ScrollGoodsModel.h"
#include "Kit/AttributedText.h"
#include "Kit/CollectionViewCell.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// A grid item of the points mall: square picture, name, the points-plus-cash price and a cart
// button that hands the goods id to BuyBtnClick. Its views are rebuilt on every fill, so a
// reused item shows only its new goods.
class ScoreCollectCell : public Kit::CollectionViewCell
{
    Q_OBJECT

public:
    explicit ScoreCollectCell(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void FillCellWith(const std::shared_ptr<ScrollGoodsModel> &model);
    void setBuyBtnClick(std::function<void(const QString &goodsId)> action);
    void BuyClick();
    static Kit::AttributedText GetStr(const QString &part, const QString &whole);

    QPointer<Kit::ImageView> IMG;
    QPointer<Kit::Label> TitleLab;
    QPointer<Kit::ImageView> HuanIMG;
    QPointer<Kit::Label> UseScroeLab;
    QPointer<Kit::Button> BuyBtn;
    std::shared_ptr<ScrollGoodsModel> info;
    std::function<void(const QString &goodsId)> BuyBtnClick;
};
