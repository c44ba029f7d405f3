#pragma once

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/PagedTaskList.h"
#include "Bounty/Hall/TaskAnnouncementView.h"
#include "Common/PageCursor.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <array>

namespace Kit {
class Button;
class ScrollView;
class View;
} // namespace Kit

// The bounty task hall. "我要领赏" lists the published tasks in three sort orders (heat, newest,
// reward), each in its own list of a horizontal strip, page by page; a row opens the task's
// detail page, its count and arrow the participants. "我要发布" lays the user's own tasks over
// the lists. The top-bar button opens the task records, or on the publish tab the agreement that
// starts a new task.
//
// Each order keeps its own rows and page counter, so a list that comes back into view shows its
// own rows; a reply of an order left since, or of a load replaced by a newer one, is dropped.
class MoneyRewardAssignmentView : public ShareView,
                                  public Kit::TableViewDataSource,
                                  public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MoneyRewardAssignmentView(const QRectF &frame, int segmentNumber);

    static constexpr int firstSortTag = 2401;
    static constexpr int firstListTag = 5501;
    static constexpr int takeTabTag = 55500;
    static constexpr int publishTabTag = 55501;
    static constexpr int emptyNoticeTag = 990000;
    static constexpr int pageSize = 10;

    // Sends the list request of an order at its page (a reload from the first page).
    void getTableDataMoneyRewardType(int order);
    // A list's pull-down (true) or load-more (false).
    void refreshViewBeginRefreshing(Kit::TableView *list, bool pullDown);
    void BtnClick(Kit::Button *button);
    void titleButtonAction(Kit::Button *tab);
    void AddAndRecordAction();
    void assignmentLabelAction();
    // Opens the participants of the task a row shows (the row's cell holds it, whichever order
    // is current).
    void cellTapAction(const MoneyRewardModel &task);
    // Reloads the current order; kept for a reload event of the hall's own (none is posted).
    void notificationAction();

    // The rows loaded for an order (1–3), and the list that shows them.
    const MoneyRewardModelList &rows(int order) const;
    Kit::TableView *list(int order) const;
    // The rows of the current order.
    const MoneyRewardModelList &dataMutArray() const { return rows(moneyRewardType); }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    int SegmentNumber = 0;
    int moneyRewardType = 1;
    QList<Kit::Button *> btnMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    QPointer<TaskAnnouncementView> taskView;
    Kit::Button *TaskAddBtn = nullptr;
    Kit::View *tabBox = nullptr;
    // Requests sent and replies taken, stale ones included (tests wait for them).
    int requests = 0;
    int replies = 0;
    // The parameters of the last list request.
    QVariantMap lastParams;

private:
    using OrderList = PagedTaskList<MoneyRewardModel>;

    void buildTabs();
    void createButton();
    void createMainScrollView();
    void chooseOrder(int order, bool animateStrip);
    void send(int order, const PageCursor::Request &request);
    void showEmptyNotice();
    void removeEmptyNotice();
    OrderList &orderList(int order);
    const OrderList &orderList(int order) const;
    int orderOfList(const Kit::TableView *table) const;

    std::array<OrderList, 3> m_orders;
};
