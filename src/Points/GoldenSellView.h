#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Points/Models/GoldPlateModel.h"

#include <memory>

class GoldNoticeStrip;
class GoldenCardView;
namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// 交易(买家): the trade that waits for the buyer's payment: the ticket, the price, the seller,
// the fee and the amount payable as the mall states them. "确认支付" opens the payment page,
// "取消支付" closes the trade (posting "RefershGoldPlateView" and leaving at once). Both
// buttons wait until the trade has loaded: without it there is no order to pay or cancel.
class GoldenSellView : public ShareView
{
    Q_OBJECT

public:
    GoldenSellView(const QRectF &frame, qint64 showType, std::shared_ptr<GoldPlateModel> ticket,
                   const QString &descString);

    std::shared_ptr<GoldPlateModel> model;
    QString decString;
    QVariant orderId;
    GoldNoticeStrip *notice = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    GoldenCardView *goldenBGImageView = nullptr;
    Kit::Label *JYLabel = nullptr;
    Kit::Label *JYDXPhoneLabel = nullptr;
    Kit::Label *JYDXLabel = nullptr;
    Kit::Label *JYMoneyLabel = nullptr;
    Kit::Label *SXMoneyLabel = nullptr;
    Kit::Label *YFMoneyLabel = nullptr;
    Kit::Button *JYButton = nullptr;
    Kit::Button *QXButton = nullptr;
    Kit::Button *helpButton = nullptr;

    void getReferData();
    void getCancelData();
    void buttonAction(Kit::Button *sender);
    void bottomTapAction();
    void back() override;

private:
    void createView();
    void fill(const QVariantMap &data);

    OneAction m_cancelling;
};
