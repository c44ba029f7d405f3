#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"

#include <QVariant>

namespace Kit {
class Button;
class Label;
} // namespace Kit

// How the payment of a task's bounty ended, and the next step: the task, the bounty hall, or,
// when it was not paid, another try. Built once from its four values; no requests of its own.
class MoneyRewardPayResultView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardPayResultView(const QRectF &frame, Money money, int state, int payType, const QVariant &orderNo);

    bool IsPay() const;
    QString GetPayState() const;

    void ShowOrder();
    void GoBack();
    void PayNow();

    int PayType = 0;
    int PayState = 0;
    Money AllPrice;
    QVariant OrderNo;

    Kit::Label *stateLabel = nullptr;
    Kit::Label *amountLabel = nullptr;
    Kit::Button *showButton = nullptr;
    Kit::Button *homeButton = nullptr;
    Kit::Button *payButton = nullptr;

private:
    void CreatUI();
};
