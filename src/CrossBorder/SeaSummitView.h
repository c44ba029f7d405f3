#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Checkout/CashierDesk.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "CrossBorder/SeaSummitAmounts.h"
#include "CrossBorder/SeaSummitRequest.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"

#include <QMap>
#include <memory>

namespace Kit {
class Button;
class Label;
class ScrollView;
class Switch;
class View;
} // namespace Kit

// The order page of cross-border goods. Type 0 is the confirmation: receiver with identity
// card, goods, delivery and invoice, the deduction rows, the summary with the customs tax and
// the submit button, which creates the order once and opens its cashier (or the result page
// when nothing is left to pay). Type 1 is that order's cashier (CashierDesk). Any other type is
// the title and an empty scroll area.
class SeaSummitView : public ShareView,
                      public CashierDesk,
                      public Kit::TextFieldDelegate,
                      public Kit::TextViewDelegate
{
    Q_OBJECT

public:
    SeaSummitView(const QRectF &frame, const QList<SubProductInfo> &goodsList, int distributionMode, bool IsfromJF);
    SeaSummitView(const QRectF &frame, const QList<SubProductInfo> &goodsList, int distributionMode);
    SeaSummitView(const QRectF &frame, int Type);
    SeaSummitView(const QRectF &frame, int Type, const QString &payOrderId, const QString &orderNO);
    ~SeaSummitView() override;

    // Submit, coupon, address arrow, and the cashier's channels; any other tag does nothing.
    void BtnClicked(Kit::Button *button) override;

    void loadAndRefreshData();
    void refreshAddress(const std::shared_ptr<AddressInfo> &address);
    void clickedStatusBar();
    void GetAddressInfo(const QVariant &addressId);
    void fpSwitchChanged(bool on);
    void fpButtonClicked(Kit::Button *button);
    void yeSwitchChanged(bool on);
    void doughSwitchChanged(bool on);
    void setDough(Money amount);
    void goldenMoneyUser();
    void keyboardShow();
    void keyboardHide();
    void tapGesturedDetected();

    int getInvoice() const;
    // The chosen content's text; "无" when the invoice is off or no content is marked.
    QString getInvoiceType() const;
    QString RealPayMoney() const;

    bool textFieldShouldBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textViewShouldBeginEditing(Kit::TextView *textView) override;
    void textViewDidEndEditing(Kit::TextView *textView) override;

    int type = 0;
    QList<SubProductInfo> listProductInfo;
    int distributionMode = 0;
    bool IsFromScoreMall = false;
    int BuyType = 0;
    int backId = 100000;
    bool isAddress = false;
    int row = 0;
    std::shared_ptr<AddressInfo> chooseAddressInfo;
    QMap<int, QString> InvinTypeDic;
    QList<Kit::Button *> fpButtons;
    bool IsFpOn = false;
    bool IsYe = false;
    bool IsDong = false;
    std::unique_ptr<SeaSummitAmounts> amounts;

    Kit::ScrollView *mScrollView = nullptr;
    Kit::View *addressView = nullptr;
    Kit::TextView *lyTextView = nullptr;
    Kit::View *fpSwitchView = nullptr;
    Kit::Switch *fpSwitch = nullptr;
    Kit::View *fpView = nullptr;
    Kit::TextField *fpTextField = nullptr;
    Kit::Label *fpContentLabel = nullptr;
    Kit::View *yhView = nullptr;
    Kit::Label *yhqLabel = nullptr;
    Kit::Button *yhqButton = nullptr;
    Kit::View *yeView = nullptr;
    Kit::Label *yeLabel = nullptr;
    Kit::Switch *yeSwitch = nullptr;
    Kit::TextField *yeTextField = nullptr;
    Kit::View *doughTitleView = nullptr;
    Kit::Label *doughLabel = nullptr;
    Kit::Switch *doughSwitch = nullptr;
    Kit::View *doughView = nullptr;
    Kit::TextField *doughTextField = nullptr;
    Kit::Label *tipdoughLabel = nullptr;
    Kit::View *goldenView = nullptr;
    Kit::Label *goldCountLabel = nullptr;
    Kit::Label *goldenLabel = nullptr;
    Kit::Label *zfxxLabel = nullptr;
    Kit::View *zfView = nullptr;
    Kit::Label *summoneyLabel = nullptr;
    Kit::Label *zyfLabel = nullptr;
    Kit::Label *zsfLabel = nullptr;
    Kit::Label *tyhLabel = nullptr;
    Kit::Label *zyhLabel = nullptr;
    Kit::Label *tGoldenLabel = nullptr;
    Kit::Label *zGoldenLabel = nullptr;
    Kit::Label *tyeLabel = nullptr;
    Kit::Label *zyeLabel = nullptr;
    Kit::Label *tdoughLabel = nullptr;
    Kit::Label *zdoughLabel = nullptr;
    Kit::Label *zsjzfLabel = nullptr;
    Kit::Button *submitButton = nullptr;

    // The order this page created: submit then reopens its cashier or result.
    QString createdOrderNo;
    QString createdPayOrderId;
    // Whether the created order was sent with nothing left to pay: that, not the switches as they
    // are now, says whether it goes to the cashier or to the paid result.
    bool createdPaid = false;

private:
    void build();
    double buildGoodsRows(double y);
    void buildInvoice(double y);
    void buildDeductionRows();
    void buildSummary();
    // Lays the rows under the goods from the switches' state.
    void relayout();
    void refreshToPay();
    void showNoAddress();
    void InitCoupon();
    void showAccount(const QVariant &data);
    void showPostage(const QVariant &data);
    void showInvoiceContents(const QVariant &data);
    void openCoupons();
    void takeCoupon(int couponId, double amount);
    void submitOrder();
    void openCreatedOrder();
    SeaSummitRequest::Form form() const;

    double m_rowsTop = 0;
    bool m_couponShown = false;
    OneAction m_submitting;
};
