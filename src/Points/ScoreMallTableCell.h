#pragma once

#include "Common/Models/ScrollGoodsModel.h"
#include "Kit/AttributedText.h"
#include "Kit/TableViewCell.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// A list row of the points mall: picture, name and the three prices (points plus cash with the
// points red, points only, cash). The row carries a buy button that it never shows: a tap on
// the row opens the goods page instead.
class ScoreMallTableCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit ScoreMallTableCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                                const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void FillCellWith(const std::shared_ptr<ScrollGoodsModel> &model);
    void setBuyBtnClick(std::function<void(const QString &goodsId)> action);
    void BuyClick();
    static Kit::AttributedText GetStr(const QString &part, const QString &whole);

    QPointer<Kit::ImageView> IMG;
    QPointer<Kit::Label> TitleLab;
    QPointer<Kit::ImageView> HuanIMG;
    QPointer<Kit::Label> UseScroeLab;
    QPointer<Kit::Label> OnlyUseScroeLab;
    QPointer<Kit::Label> OnlyUseMoneyLab;
    QPointer<Kit::Button> BuyBtn;
    std::shared_ptr<ScrollGoodsModel> info;
    std::function<void(const QString &goodsId)> BuyBtnClick;
};
