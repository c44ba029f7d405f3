#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"

#include <QVariant>
#include <functional>

class PaidCheck;

namespace Kit {
class Button;
class Label;
} // namespace Kit

// How the payment of a task's bounty ended, and the next step: the task, the bounty hall, or,
// when it was not paid, another try. When the pay client says paid, the page asks the mall for
// the task and says "正在处理中，请稍等" until the mall has it paid; only then does it show the
// payment as done.
class MoneyRewardPayResultView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardPayResultView(const QRectF &frame, Money money, int state, int payType, const QVariant &orderNo);

    // What the pay client said.
    bool IsPay() const;
    QString GetPayState() const;
    // What the page shows: paid once the mall said so; waiting while the pay client said paid
    // and the mall has not.
    bool shownPaid() const;
    bool shownWaiting() const;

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
    // Asks the mall after a paid outcome; null otherwise.
    PaidCheck *paidCheck = nullptr;

private:
    void CreatUI();
    void askTask(qint64 page, std::function<void(bool)> heard);

    Kit::View *m_body = nullptr;
};
