#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Points/MyScoreStatement.h"

namespace Kit {
class Label;
}

// 我的积分: the points available, accumulated and used, and below them the points entries by
// month, pulled down to reload and paged at the end. An entry of an order opens that order.
class MyScoreView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyScoreView(const QRectF &frame, qint64 showType);

    void initView();
    // The page in force (`statement.offset`) of the entries.
    void GetdataFromNet();
    // true: pull-down, page 1 again with the entries emptied; false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    // Restores the status bar, then closes as every page does.
    void back() override;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<ScoreModel> entryAt(const Kit::IndexPath &indexPath) const;

    // No status bar exists here: the style it would take while the page is open.
    bool statusBarLightContent = true;

    MyScoreStatement statement;
    Kit::Label *Can_Use_ScoreLab = nullptr;
    Kit::Label *All_ScoreLab = nullptr;
    Kit::Label *Used_ScoreLab = nullptr;
    Kit::TableView *TableView = nullptr;

private:
    void send(const MyScoreStatement::Ticket &ticket);
    void stopIndicators();
};
