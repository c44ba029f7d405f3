#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The pay result page. Its reload and outcome come with the payment pages; until then it shows
// its name and the order and result it was given.
class PayDetailView : public ShareView
{
    Q_OBJECT

public:
    PayDetailView(const QRectF &frame, qint64 showType);

    void setOrderNo(const QString &orderNo);
    // 1 WeChat Pay, 2 Alipay, 3 card or partner web payment, 4 installment web payment.
    void setPayType(int payType);
    void setPayState(int payState);
    void loadAndRefreshData() override;

    QString OrderNo;
    int PayType = 0;
    int PayState = 0;
    bool Loaded = false;

private:
    void describe();
    Kit::Label *dataLabel = nullptr;
};
