#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderManagerViewCell.h"
#include "Shop/Setup/Models/CustomInfo.h"
#include "Shop/Setup/PagedRows.h"

namespace Kit {
class Control;
class ImageView;
class Label;
} // namespace Kit

// 客户详情: one customer of the seller's shop (the record is element 2 of the opening data):
// avatar, name, the seller's remark (a tap on the header edits it), phone and address, the
// number and total of the customer's orders, and the customer's orders in this shop, ten a
// page, in the order rows with their state actions. A cancelled or received order reloads the
// list from its first page.
class CustomDetailView : public ShareView,
                         public Kit::TableViewDataSource,
                         public Kit::TableViewDelegate,
                         public OrderManagerViewCellDelegate
{
    Q_OBJECT

public:
    using Rows = PagedRows<std::shared_ptr<OrderInfo>>;

    CustomDetailView(const QRectF &frame, const QVariantList &data);

    // Reloads the orders from the first page (on "cancelOrder" and "completeOrde").
    void loadAndRefreshData() override;
    // true: reload from the first page; false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    // Opens the remark editor on this page.
    void ClickedSetup();
    void btnClick(QObject *) override { }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    const OrderInfoList &orders() const { return data.rows; }

    std::shared_ptr<CustomInfo> info;
    Kit::Control *headerView = nullptr;
    Kit::ImageView *avatarView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::Label *remarkLabel = nullptr;
    Kit::Label *contactLabel = nullptr;
    Kit::Label *summaryLabel = nullptr;
    Kit::TableView *CDTableView = nullptr;
    Rows data;
    // Replies taken, stale ones included (tests wait for them).
    int replies = 0;

private:
    enum class Load { Opening, Reload, PullDown, NextPage };
    void buildHeader(double W);
    void sendRequest(const Rows::Ticket &ticket, Load load);
    void installPullControls();
};
