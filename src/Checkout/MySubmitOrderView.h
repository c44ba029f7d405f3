#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"

#include <QPointer>
#include <memory>

class GoodsStageModel;
namespace Kit {
class Button;
class Label;
class Switch;
} // namespace Kit

// 确认订单: the order being placed, by shop (goods, delivery, invoice title, note), the
// deductions (coupon, balance, pocket money, gold tickets; installments in the first edition),
// the summary and the amount to pay; "确认" creates the order and opens what follows (the
// cashier, the installment payment page, or the result page when nothing is left to pay).
// Every amount comes from MySubmitOrderAmounts.
class MySubmitOrderView : public ShareView,
                          public Kit::TableViewDataSource,
                          public Kit::TableViewDelegate,
                          public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    // Order type 1: ordinary goods, 2: cross-border, 3: points goods.
    MySubmitOrderView(const QRectF &frame, MyAllShopChatModelList goods, int type);
    ~MySubmitOrderView() override;

    // Whether the lines come from the cart (their window dates are in the cart's form).
    void setIsFromGouWuChe(bool fromCart);

    // Only the first edition offers installments.
    static bool offersInstallments();

    // Tags of the controls the page finds again.
    static constexpr int BalanceSwitchTag = 101;
    static constexpr int PocketSwitchTag = 102;
    static constexpr int StageSwitchTag = 104;
    static constexpr int BalanceFieldTag = 100001;
    static constexpr int PocketFieldTag = 100002;
    // The tag of a shop's invoice-title (kind 0) or note (kind 1) field: "%@0%@" of the two.
    static int fieldTag(const QVariant &vendorId, int kind);

    // Rows of a shop's section (5, or 6 with the invoice-title row), of the deduction and the
    // summary sections.
    bool needsInvoiceTitle(int group) const;
    int groupRowCount(int group) const;
    int deductionRowCount() const;
    int summaryRowCount() const;

    // Addresses (request 21) and the strip.
    void LoadAddress();
    // An address saved in the editor: the addresses again, with that one chosen.
    void GetAddressInfo(const QVariant &addressId);
    void SetAddressView(const std::shared_ptr<AddressInfo> &address);
    void clickedStatusBar();
    // Account amounts (request 12) and their reply.
    void GetAccountInfo();
    void takeAccountReply(const QVariant &reply);

    void SwithAction(Kit::Switch *control);
    void HideKeyBoard();
    void openCoupons();
    void takeCoupon(int couponId, double amount);
    void openGoldTickets();
    // The ticket panel's result: the chosen tickets in order, and its selection.
    void takeGoldTickets(const QList<MySubmitOrderAmounts::GoldTicket> &tickets, const QVariantList &selection);
    void openStages();
    void takeStagePlan(const std::shared_ptr<GoodsStageModel> &plan);
    void openGoods(int group);

    // "确认": checks, then request 4; after a success it opens what followed again.
    void Sumbmit();
    bool isSubmitting() const { return m_submitting.isRunning(); }
    // Redraws every row, the amount to pay and the submit button from the amounts.
    void reload();
    // The amount label's text for the current amounts.
    QString payPriceText() const;

    // Table.
    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // Fields.
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;

    MyAllShopChatModelList GoodsArr;
    MyAllShopChatModelList DataSource;
    int Type = 0;
    int OrderType = 0;
    bool IsFromGouWuChe = false;
    std::shared_ptr<GoodsStageModel> StageModel;
    MySubmitOrderAmounts Amounts;
    QVariantList GoldSelectArr;

    std::shared_ptr<AddressInfo> chooseAddressInfo;
    bool isAddress = false;
    QVariant backId = 100000;
    int row = 0;
    QPointer<Kit::TextField> cuFiled;

    Kit::TableView *MainTableView = nullptr;
    Kit::View *headerView = nullptr;
    Kit::View *BGView = nullptr;
    Kit::Label *NameLab = nullptr;
    Kit::Label *PhoneLab = nullptr;
    Kit::Label *Addresslab = nullptr;
    Kit::Label *PayPriceLab = nullptr;
    Kit::Button *SubmitBtn = nullptr;

private:
    void CreatUI();
    void applyPlan();
    void openFollowing();
    void orderCreated(const QVariantMap &data, const QVariantList &cartIds);

    Kit::TableViewCell *groupCell(int group, int row);
    Kit::TableViewCell *deductionCell(int row);
    Kit::TableViewCell *summaryCell(int row);
    void fillGoodsRow(Kit::TableViewCell *cell, int group);
    void fillAmountRow(Kit::TableViewCell *cell, bool balance);

    OneAction m_submitting;
    // The order made by this page: what "确认" opens again.
    bool m_created = false;
    QVariantMap m_createdData;
    bool m_createdPaid = false;
    bool m_createdInstallments = false;
};
