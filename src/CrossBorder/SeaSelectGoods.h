#pragma once

#include "Common/Models/PMInfo.h"
#include "GoodsDetail/SpecSheetView.h"

#include <QPointer>
#include <memory>

// Told by the cross-border sheet after a successful add to cart.
using SeaSelectDelegate = SpecSheetCartDelegate;

// The buy sheet of bonded cross-border goods: spec values, a quantity changed only by "-" and
// "+", the goods amount within the customs limit, the import tax (waived up to 50.00), the
// per-user limit asked of the server, the pocket-money ticket, and buying: type 0 opens the
// cross-border order confirmation with one line, type 1 adds to the cart.
class SeaSelectGoods : public SpecSheetView
{
    Q_OBJECT

public:
    SeaSelectGoods(const QRectF &frame, std::shared_ptr<PMInfo> info, int type);

    void loadAndRefreshData() override;
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info) override;

    using SpecSheetView::BtnClicked;
    void BtnClicked() override; // the confirm button (10600)
    void ValidTextField() override;
    QString getOkButtonName() const;
    void buyGoods() override;

    std::shared_ptr<PMInfo> mpInfo;
    int type = 0;
    Money rate_amount; // the import tax per piece of the chosen product
    QVariant rate; // the goods' tax rate fraction, null for none

    QPointer<Kit::Label> GoodsPrize;
    QPointer<Kit::Label> TaxAmountLab;
    QPointer<Kit::View> TaskOnLineView;
    QPointer<Kit::Label> FreeTaskLab;
    QPointer<Kit::Label> TaxMessageLab;
    QPointer<Kit::View> serviceView;
    QPointer<Kit::Label> zTSLabel;

private:
    void addOtherView(double top) override;
    void choiceChanged(int groupId, ShareButton *button) override;
    void layoutService();
    void applyPricedChoice() override;
    void refreshAmounts() override;
    void showCustomsAlert();
    void addToCart();
    void buyNow();
};
