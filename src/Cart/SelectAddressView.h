#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"

#include <functional>

// 地址管理: the user's delivery addresses. Managing (`isFromMine`): add, edit and delete;
// picking (an order, `isFromSea` for a cross-border one, or a prize with `isFromPrize`): a tap
// makes the address the default, hands it to `callbackm` and closes the page; for a prize
// "set_prize_address" must answer "0000" first. The list loads from the constructor and again on
// "refreshData".
class SelectAddressView : public ShareView,
                          public Kit::TableViewDataSource,
                          public Kit::TableViewDelegate,
                          public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    SelectAddressView(const QRectF &frame, bool isFromSea);
    SelectAddressView(const QRectF &frame, qint64 showType);

    void setIsFromMine(bool value) { isFromMine = value; }
    void setIsFromSea(bool value) { isFromSea = value; }
    void setIsFromPrize(bool value) { isFromPrize = value; }

    bool isFromMine = false;
    bool isFromPrize = false;
    bool isFromSea = false;
    int selectRow = 0;
    int deleterow = 0;
    std::function<void(const std::shared_ptr<AddressInfo> &address, int row)> callbackm;
    QVariant draw_id;
    QVariant activity_id;
    Kit::TableView *TableView = nullptr;
    AddressInfoList DataSource;

    void GetDataFromNet();
    void Viewback();
    // The back button: `callback` hears nothing, then the page slides out.
    void back() override;
    void AddAddress();
    void EditAddress(int row);
    void BtnDeleteClicked();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(Kit::TableView *tableView, int section) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    void CreatUI();
    void showRefusal(const QVariantMap &reply);
    // The last received list was empty: a new address is the first.
    bool receivedNoAddress = false;
    // A pick (the default change, then a prize's claim) is running: further taps send nothing.
    OneAction m_picking;
    std::shared_ptr<AddressInfo> deleteAddress;
    void openEditor(const std::shared_ptr<AddressInfo> &address);
    void pick(int row);
    void claimPrize(const std::shared_ptr<AddressInfo> &address, int row, const OneAction::Done &done);
};
