#pragma once

#include "Bounty/Hall/Models/TaskAnnouJoinModel.h"
#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Kit/TableView.h"
#include "Kit/View.h"

namespace Kit {
class Button;
}

// The participants of one own task by state ("全部", "待审核", "驳回", "异常", "已完成"): the first
// ten of the chosen state, each row opening the review of that participation; a successful
// review reloads the list. A reply of a load replaced by a newer one is dropped.
class TaskAnnounJoinView : public Kit::View, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    TaskAnnounJoinView(const QRectF &frame, std::shared_ptr<TaskAnnouncementModel> task, QWidget *parent = nullptr);

    void getTableData();
    void BtnClick(Kit::Button *button);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<TaskAnnouncementModel> model;
    QList<Kit::Button *> btnMutArray;
    TaskAnnouJoinModelList dataMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::TableView *mainTableView = nullptr;
    int moneyRewardPage = 1;
    int moneyRewardType = 0;
    int requests = 0;
    int replies = 0;
    QVariantMap lastParams;

private:
    void createButton();
    void createTableView();

    quint64 m_generation = 0;
};
