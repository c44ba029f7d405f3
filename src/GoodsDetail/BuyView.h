#pragma once

#include "Common/Models/PMInfo.h"
#include "GoodsDetail/SpecSheetView.h"

#include <QPointer>
#include <memory>

namespace Kit {
class ImageView;
} // namespace Kit

// Told by the buy panel after a successful add to cart.
using BuyViewDelegate = SpecSheetCartDelegate;

// The spec and buy panel of ordinary goods: it loads the goods' products and spec groups,
// shows one row of value buttons per group with the first values chosen, prices the choice,
// keeps the quantity within 1 to 999, the stock and the limit, and confirms by its mode:
// type 1 adds the product to the cart, type 0 buys it now.
class BuyView : public SpecSheetView
{
    Q_OBJECT

public:
    BuyView(const QRectF &frame, std::shared_ptr<PMInfo> info, int type);

    void loadAndRefreshData() override;
    // The goods of the load's reply: the groups, the rows and the default choice.
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info) override;

    using SpecSheetView::BtnClicked;
    void ValidTextField() override;
    QString getOkButtonName() const;

    // Confirm and buying (the confirm button, tag 10600).
    void BtnClicked() override;
    void buyGoods() override;

    // Inputs.
    std::shared_ptr<PMInfo> mpInfo;
    std::shared_ptr<PMInfo> Info; // the same summary, under the name list pages use
    int type = 0;
    int Type = 0;

    // Choice state of the panel's own.
    QString versionString;
    int versiont = 1;
    bool IsHaveTuoPiao = false;

    // Views of the panel's own.
    QPointer<Kit::Label> MyScoreStr;
    QPointer<Kit::View> MaskView;
    QPointer<Kit::ImageView> ticketImageView;
    QPointer<Kit::Label> ticketLabel;

private:
    void addOtherView(double top) override;
    void choiceChanged(int groupId, ShareButton *button) override;
    void quantityTyped() override;
    void refreshAmounts() override;
    void applyPricedChoice() override;
    bool isGuest() const;
    void showLogin();
    void addToCart();
    void buyNow();
};
