#pragma once

#include "GoodsDetail/SpecSheetView.h"
#include "Points/ScoreGoodsBuyRules.h"

#include <QPointer>
#include <memory>

class ScrollGoodsModel;

namespace Kit {
class RadioButton;
} // namespace Kit

// 购买: the buy panel of a points goods. It loads the goods' spec groups, products and prices,
// chooses the first value of every group, offers the three price kinds (points only, points
// plus cash, cash) and a quantity of 1 to 999, shows the total in cash and points and on "确定"
// hands one order line to the order confirmation as a points order. A failed load closes it.
class ScoreGoodsBuy : public SpecSheetView
{
    Q_OBJECT

public:
    ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> info, int type);

    void loadAndRefreshData() override;
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info) override;

    using SpecSheetView::BtnClicked;
    void ValidTextField() override;
    void BtnClicked() override; // "确定" (10600)
    // Every group has a chosen value, whatever its position.
    bool IsAllSelected() const { return everyGroupChosen(); }
    QString getOkButtonName() const;

    // The chosen price kind (the checked radio button).
    ScoreGoodsBuyRules::PriceKind priceKind() const;
    void choosePriceKind(ScoreGoodsBuyRules::PriceKind kind);

    std::shared_ptr<ScrollGoodsModel> mpInfo;
    std::shared_ptr<ScrollGoodsModel> info; // the same summary, under the name openers use
    int type = 0;
    std::shared_ptr<ProductInfo> MianInfo;
    QVariant zintegral;
    QVariant zintegral_money;
    QVariant zmoney_integral;
    QVariant zmoney;
    QString MyScoreStr;

    QPointer<Kit::RadioButton> qrBtn1;
    QPointer<Kit::RadioButton> qrBtn2;
    QPointer<Kit::RadioButton> qrBtn3;

private:
    void addOtherView(double top) override;
    void choiceChanged(int groupId, ShareButton *button) override;
    void quantityTyped() override;
    // The OK button, the service text and the price kinds of the choice as it stands.
    void takeChoice();
    ScoreGoodsBuyRules::UnitPrices panelPrices() const;
    void refreshTotal();
    void buy();
};
