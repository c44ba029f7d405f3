#pragma once

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/PagedTaskList.h"
#include "Common/OneAction.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"
#include "Kit/View.h"

#include <QPointer>
#include <array>

namespace Kit {
class Button;
class ScrollView;
} // namespace Kit
class TaskAnnouncementCell;

// The publisher's own tasks inside the hall's publish tab: four tabs (all, not yet online,
// running, ended), each its own paged list, a row and a figures panel per task with the actions
// its state offers (detail, review, re-edit, pay, release, cancel, publish again). Reloads the
// current tab from its first page on "TaskRewardListRefresh".
//
// Each tab keeps its own rows and page counter: a reply fills only the tab it was sent for, and
// the page number moves only when a page arrived.
class TaskAnnouncementView : public Kit::View,
                             public Kit::TableViewDataSource,
                             public Kit::TableViewDelegate,
                             public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit TaskAnnouncementView(const QRectF &frame, QWidget *parent = nullptr);

    static constexpr int emptyNoticeTag = 990000;

    void RefreshData();
    void getTableDataMoneyRewardType(int state);
    void refreshViewBeginRefreshing(Kit::TableView *table, bool pullDown);
    void BtnClick(Kit::Button *button);
    // The tap over the top of a panel, the panel's buttons, and the cancel question's answer.
    void smollView(int position);
    void payButtonAction(Kit::Button *button);
    void cancelButtonAction(Kit::Button *button);
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;
    // The release confirmation for the stored draft, its removal, and the release.
    void GoOnAction();
    void Hide();
    void OnLine();

    // A row as the list draws it.
    static void fillCell(TaskAnnouncementCell *cell, const TaskAnnouncementModel &task);

    const TaskAnnouncementModelList &rows(int tab) const;
    Kit::TableView *table(int tab) const;
    const TaskAnnouncementModelList &dataMutArray() const { return rows(moneyRewardType); }

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    int moneyRewardType = 0;
    QList<Kit::Button *> btnMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    QPointer<Kit::View> RejectMaskView;
    // Requests sent and replies taken (tests wait for them), and the last list request.
    int requests = 0;
    int replies = 0;
    QVariantMap lastParams;

private:
    void createButton();
    void createMainScrollView();
    void chooseTab(int tab, bool animated);
    void send(int tab, const PageCursor::Request &request);
    void showEmptyNotice();
    void removeEmptyNotice();
    int tabOfTable(const Kit::TableView *table) const;
    std::shared_ptr<TaskAnnouncementModel> taskAt(int position) const;
    // The task of a panel's button: the one its panel holds (the list position of its tag for a
    // button outside a panel).
    std::shared_ptr<TaskAnnouncementModel> taskOf(Kit::Button *button, int tagBase) const;
    void openFor(const std::shared_ptr<TaskAnnouncementModel> &task, bool fromRow);
    void sendAction(const QString &action, const QVariantMap &body, std::function<void(const QVariant &)> done);
    void requestPayOrder(const TaskAnnouncementModel &task);

    std::array<PagedTaskList<TaskAnnouncementModel>, 4> m_tabs;
    // The task the release confirmation stands for, kept while it is shown.
    QString m_releaseTaskId;
    // The panels' requests (pay order, release, cancellation): one at a time.
    OneAction m_acting;
};
