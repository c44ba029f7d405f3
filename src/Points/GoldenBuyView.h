#pragma once

#include "Common/Money.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TextView.h"
#include "Points/Models/GoldPlateModel.h"

#include <memory>

class GoldNoticeStrip;
class GoldenCardView;
namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// 交易(卖家): the owner sells a bound ticket to another user. The seller types the price and
// the buyer's mobile; the page looks the buyer up, shows the fee and what the seller receives
// (exact fen, GoldFeeRules) and places the sale on "交易确认". A placed sale posts
// "RefershGoldPlateView" and the page goes at once. A failed lookup forgets the earlier buyer,
// so that a sale never goes to someone other than the number on view; and "交易确认" waits for
// the fee of the price on view, so that a sale never carries the fee of an earlier price: while
// the fee is asked the fee and the receivable say "计算中", and a tap while an input is still
// being edited ends the edit and places the sale once the fee (or buyer) of what was typed came.
class GoldenBuyView : public ShareView, public Kit::TextViewDelegate
{
    Q_OBJECT

public:
    GoldenBuyView(const QRectF &frame, qint64 showType, std::shared_ptr<GoldPlateModel> model,
                  const QString &descString);

    std::shared_ptr<GoldPlateModel> goldenModel;
    QString decString;
    GoldNoticeStrip *notice = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    GoldenCardView *goldenBGImageView = nullptr;
    Kit::View *centerView = nullptr;
    Kit::View *bottomView = nullptr;
    Kit::TextView *JYMoneyTextView = nullptr;
    Kit::Label *placeholderMoneyLabel = nullptr;
    Kit::TextView *JYDXTextView = nullptr;
    Kit::Label *placeholderLabel = nullptr;
    Kit::Label *JYDXLabel = nullptr;
    Kit::Label *JYMoneyLabel = nullptr;
    Kit::Label *SXMoneyLabel = nullptr;
    Kit::Label *YSMoneyLabel = nullptr;
    Kit::Button *JYButton = nullptr;
    Kit::Button *helpButton = nullptr;
    QVariant buyID;
    QString buyMobile;

    void getPoundageData();
    void getData(const QString &mobile);
    void getReferData();
    void buttonAction();
    void tapAction();
    void bottomTapAction();
    void back() override;

    void textViewDidBeginEditing(Kit::TextView *textView) override;
    void textViewDidEndEditing(Kit::TextView *textView) override;
    bool shouldChangeTextInRange(Kit::TextView *textView, int location, int length, const QString &replacement) override;

private:
    void createView();
    void setCenterHeight(double height);
    void forgetBuyer();
    void holdSale();
    // In place of the fee and the receivable while the fee of the price on view is not known.
    void showNoFee(const QString &text);
    // A sale asked for while an input was being edited goes once the replies it waited for came.
    void resumeSale();

    OneAction m_sale;
    // Fee requests and buyer lookups on their way, and whether the fee on view is that of the
    // price on view.
    int m_feeAsks = 0;
    int m_lookups = 0;
    bool m_feeShown = true;
    bool m_saleWaits = false;
    // The last fee worked out (a negative price keeps it).
    Money m_fee;
};
