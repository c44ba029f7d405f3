#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/MonthStatement.h"

// 历史记录: the gift account's movements page by page from page 1, in sections by month number
// (December first).
class DepositLimitWalletListView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    DepositLimitWalletListView(const QRectF &frame, qint64 showType);

    void initTableView();
    void GetDataFromNetWithCid(int page);
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The page last asked for.
    int offset_id() const { return SaveArr.page(); }

    Kit::TableView *DetailTableView = nullptr;
    // Every movement loaded since the last pull-down, the page counter and the month sections.
    MonthStatement<RedDetailInfo> SaveArr;
};
