#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Orders/OrderBtnModel.h"
#include "Orders/OrderListData.h"

#include <QPointer>

namespace Kit {
class Button;
class Control;
class Label;
class ScrollView;
} // namespace Kit
class MyDrawView;
class OrderActions;

// 我的订单: the user's orders under five state tabs (全部, 待支付, 待发货, 待收货, 已完成),
// with a title menu that switches to closed orders or the phone top-up records. One section
// per order: the shop and state on top, a row per goods line, the amounts and the action
// buttons below. Pull-down reloads, scrolling to the end loads the next page.
class OrderManageView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    OrderManageView(const QRectF &frame, qint64 showType, int orderState);

    // Loads the first page of the current state and replaces the list.
    void loadAndRefreshData() override;
    // true: pull-down (first page again); false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    void BtnClick(Kit::Button *button);
    void titleTapAction();
    void tapBigViewAction();
    void titleLabelButtonAction(int row);
    void Select();
    void GoKeFu();
    void back() override;
    void payButtonAction(Kit::Button *button);
    void cancelButtonAction(Kit::Button *button);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(Kit::TableView *tableView, int section) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView,
                                       const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    // The state the page was opened with (0 to 4).
    int OrderState = 0;
    // The order state sent with the list request: 0 to 4 by tab, 5 closed orders.
    int state = 0;
    QList<OrderBtnModel> btnNameArray;
    QList<Kit::Button *> btnArray;
    Kit::TableView *OMTableView = nullptr;
    Kit::View *hView = nullptr;
    int Btn_width = 0;
    Kit::ScrollView *BtnScrollView = nullptr;
    Kit::Label *titleNameLabel = nullptr;
    MyDrawView *drawView = nullptr;
    bool isOpen = false;
    Kit::Button *searchButton = nullptr;
    Kit::Button *serviceButton = nullptr;
    Kit::Button *backButton = nullptr;
    // The dimming layer of the title menu and its three rows while it is open.
    QPointer<Kit::Control> bigView;
    QList<Kit::Control *> menuRows;
    // The empty-state panel while it shows.
    QPointer<Kit::View> emptyView;
    OrderListData data;
    OrderActions *actions = nullptr;
    // The requests sent by this page (tests read them).
    int requestCount = 0;

    // The order of a section (null out of range).
    std::shared_ptr<OrderInfo> orderAt(int section) const;

private:
    void createUI();
    void sendRequest(const OrderListData::Ticket &ticket, bool showLoading);
    void endRefreshing(bool noMoreData);
    void chooseTab(int index);
    // The empty-state panel with its text: the answer's "no orders", or why nothing came.
    void showEmptyView(const QString &text);
    void removeEmptyView();
    void closeMenu();
    void layoutTableForState();
    void runAction(Kit::Button *button, int offset);
};
