#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Checkout/GoodsListAmounts.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <memory>

namespace Kit {
class Button;
class Label;
class ScrollView;
class Switch;
class View;
} // namespace Kit
class SubmitOrderView;

// The order confirmation of the cashier page's goods-list mode: receiver, goods, delivery and
// invoice, coupon, balance, pocket money and gold tickets, the payment summary and the submit
// button, which creates the order and opens the cashier for it. Its amounts are those of
// GoodsListAmounts; the page hosts it in its scroll area.
class SubmitOrderGoodsList : public QObject, public Kit::TextFieldDelegate, public Kit::TextViewDelegate
{
    Q_OBJECT

public:
    SubmitOrderGoodsList(SubmitOrderView *page, const QList<SubProductInfo> &goodsList, int distributionMode,
                         bool IsfromJF);

    // The goods-list tags the page's buttons dispatch here (submit, coupon, address arrow);
    // false for any other tag.
    bool BtnClicked(int tag);

    void loadAndRefreshData();
    void refreshAddress(const std::shared_ptr<AddressInfo> &address);
    void clickedStatusBar();
    void GetAddressInfo(const QVariant &addressId);
    void keyboardShow();
    void keyboardHide();
    // Every text input gives up the keyboard.
    void tapGesturedDetected();

    void InitCoupon();
    void yeSwitchChanged(bool on);
    void doughSwitchChanged(bool on);
    void fpSwitchChanged(bool on);
    void hbSwitch(bool on);
    void fpButtonClicked(Kit::Button *button);
    void setDough(Money amount);
    void goldenMoneyUser();

    bool getInvoice() const;
    QString getInvoiceType() const;

    // The four helpers nothing calls.
    void deleteAddress(const QVariant &addressId);
    void updateAddress();
    static QString generateTradeNO();
    void BtnAction();

    bool textFieldShouldBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textViewShouldBeginEditing(Kit::TextView *textView) override;
    void textViewDidEndEditing(Kit::TextView *textView) override;

    GoodsListAmounts amounts;
    int distributionMode = 0;
    int couponID = 0;
    int backId = 100000;
    int row = 0;
    bool isAddress = false;
    bool IsYe = false;
    bool IsDong = false;
    bool IsFpOn = false;
    bool IsHBOn = false;
    std::shared_ptr<AddressInfo> chooseAddressInfo;
    QMap<QString, int> InvinTypeDic;
    QList<Kit::Button *> fpButtons;
    QList<Money> modelMutArray;

    Kit::ScrollView *mScrollView = nullptr;
    Kit::View *addressView = nullptr;
    Kit::Label *accept_NameLabel = nullptr;
    Kit::Label *mobileLabel = nullptr;
    Kit::Label *addressLabel = nullptr;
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
    Kit::Label *yeUnavailable = nullptr;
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
    Kit::Label *tyhLabel = nullptr;
    Kit::Label *zyhLabel = nullptr;
    Kit::Label *tGoldenLabel = nullptr;
    Kit::Label *zGoldenLabel = nullptr;
    Kit::Label *thbLabel = nullptr;
    Kit::Label *zhbLabel = nullptr;
    Kit::Label *tyeLabel = nullptr;
    Kit::Label *zyeLabel = nullptr;
    Kit::Label *tdoughLabel = nullptr;
    Kit::Label *zdoughLabel = nullptr;
    Kit::Label *zsjzfLabel = nullptr;
    Kit::Button *submitButton = nullptr;

private:
    void build(const QList<SubProductInfo> &goodsList);
    double buildGoodsRows(double y);
    void buildInvoice(double &y);
    void buildDeductionRows();
    void buildSummary();
    // Lays the rows under the goods from the switches' and deductions' state, so that every
    // switch turned off again leaves the page as it was.
    void relayout();
    void refreshToPay();
    void showNoAddress();
    void openCoupons();
    void takeCoupon(int couponId, double amount);
    void showAccount(const QVariant &data);
    void showFreight(const QVariant &data);
    void showInvoiceTypes(const QVariant &data);
    void setSubmitBlocked(bool blocked);
    void submitOrder();
    void orderCreated(const QVariantMap &data, const QVariantList &cartIds);

    SubmitOrderView *m_page = nullptr;
    double m_rowsTop = 0; // where the rows under the goods begin
    bool m_couponShown = false;
    bool m_submitBlocked = false;
};
