#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <functional>

namespace Kit {
class Button;
}

// 地址管理: the user's addresses in dense rows with a "默认" badge and a "修改" button each, and
// a button to add one. A tap makes the address the default and hands it to the opener; in prize
// mode it also becomes the delivery address of a won prize.
class UserAddressView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    UserAddressView(const QRectF &frame, qint64 showType);
    ~UserAddressView() override;

    void loadAndRefreshData() override;
    void Viewback();
    void BtnClicked(Kit::Button *button);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    bool isFromMine = false;
    int selectRow = 0;
    std::function<void(const std::shared_ptr<AddressInfo> &address, int row)> callbackm;
    QVariant draw_id;
    QVariant activity_id;
    Kit::TableView *UATableView = nullptr;
    Kit::Button *addButton = nullptr;
    AddressInfoList addresses;

private:
    void picked(const std::shared_ptr<AddressInfo> &address, int row);
    void claimPrize(const std::shared_ptr<AddressInfo> &address, int row, const OneAction::Done &done);
    // A pick (the default change, then a prize's claim) is running: further taps send nothing.
    OneAction m_picking;
};
