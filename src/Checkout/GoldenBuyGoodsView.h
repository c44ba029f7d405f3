#pragma once

#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/ShareView.h"

#include <functional>

// The gold-ticket panel of an order. Its ticket list comes with the points pages; until then it
// shows its name and the tickets it was opened with, and its result block is called by whoever
// chooses for it.
class GoldenBuyGoodsView : public ShareView
{
    Q_OBJECT

public:
    GoldenBuyGoodsView(const QRectF &frame, qint64 showType,
                       const QList<MySubmitOrderAmounts::GoldTicket> &chosen, const QVariantList &selection);

    // The chosen tickets in the order chosen, and the selection to hand back next time.
    std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)> TotalMoneyBlock;
    void setTotalMoneyBlock(std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)> block)
    {
        TotalMoneyBlock = std::move(block);
    }

    QList<MySubmitOrderAmounts::GoldTicket> ModelMutArray;
    QVariantList SelectArr;
};
