#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The cashier. Its channels and payment come with the order pages; until then it shows its
// name and the order it was opened for.
class SubmitOrderView : public ShareView
{
    Q_OBJECT

public:
    // Page mode 1: the cashier of an existing order; order type 4: a phone top-up order.
    SubmitOrderView(const QRectF &frame, int type, const QString &payOrderId,
                    const QString &orderNo, int orderType);

    void setOrder_ID(const QString &orderId);
    void setPrepay_id(const QString &prepayId);
    void setOrderNo(const QString &orderNo);

    int Type = 0;
    QString payOrderId;
    QString orderNo;
    int orderType = 0;
    QString Order_ID;
    QString Prepay_id;

private:
    void describe();
    Kit::Label *dataLabel = nullptr;
};
