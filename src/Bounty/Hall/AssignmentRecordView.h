#pragma once

#include "Bounty/Hall/Models/AssignmentRecordModel.h"
#include "Common/PageCursor.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
class Timer;
} // namespace Kit

// 任务记录: every participation of the user, by five tabs of states, ten a page with pull-down
// reload and load-more. A row opens its task's detail page; a one-second timer counts the rows'
// review and resubmission times down while the page lives.
class AssignmentRecordView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    AssignmentRecordView(const QRectF &frame, qint64 showType);

    static constexpr int pageSize = 10;

    // A tab button's action.
    void BtnClick(int tab);
    // true: reload from the first page; false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    // One second of the countdowns: every value above 0 goes down by one, the visible rows follow.
    void countDown();
    void back() override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The countdown a row shows now.
    qint64 secondsLeft(int row) const;

    int moneyRewardType = 0;
    AssignmentRecordModelList dataMutArray;
    QList<Kit::Button *> btnMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::TableView *tableView = nullptr;
    Kit::Timer *timer = nullptr;
    // The review and the resubmission time of each row, in step with the rows.
    QList<qint64> timeMutArray;
    QList<qint64> timeMutArray2;
    PageCursor cursor;
    int requests = 0;
    int replies = 0;
    QVariantMap lastParams;

private:
    void createTabs();
    void createTableView();
    void getData(const PageCursor::Request &request);
};
