#pragma once

#include "Bounty/Hall/Models/JoinUserModel.h"
#include "Common/PageCursor.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

// 参与用户: the users who took part in one task, ten a page, with pull-down reload and
// load-more; an empty page ends the list. Rows cannot be selected.
class JoinUserView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    JoinUserView(const QRectF &frame, qint64 showType, const QVariant &taskId);

    static constexpr int badgeTag = 950;
    static constexpr int pageSize = 10;

    // true: reload from the first page; false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return false; }

    QVariant t_id;
    JoinUserModelList dataMutArray;
    Kit::TableView *tableView = nullptr;
    PageCursor cursor;
    int requests = 0;
    int replies = 0;
    // The parameters of the last request.
    QVariantMap lastParams;

private:
    void createTableView();
    void getTableViewData(const PageCursor::Request &request);
};
