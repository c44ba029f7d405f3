#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/MonthStatement.h"

// 红包明细: every booking of red-packet money, newest month first under month headings, paged
// from the server by the last line received. The booking days are the device's.
class HBdetailView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    HBdetailView(const QRectF &frame, qint64 showType);

    void initTableView();
    // Request 113 from the line `cid` (0: the newest page).
    void GetDataFromNetWithCid(int cid);
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);
    // Back posts "RefreshHBMainView".
    void back() override;
    void HBback() { back(); }

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *DetailTableView = nullptr;
    // Every line since the page opened or was last pulled down, and its month sections.
    MonthStatement<RedDetailInfo> SaveArr;

private:
    int m_epoch = 0;
    // A pull-down keeps the rows shown until its reply replaces them.
    bool m_replaceNext = true;
};
