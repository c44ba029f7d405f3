#pragma once

#include "Activities/PlayEarn/Models/RedRecordModel.h"
#include "Activities/PlayEarn/RedRecordRules.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

// 发放记录: the seller's red-packet hand-outs, ten a page; a record opens who received its packets.
class RedRecordView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    RedRecordView(const QRectF &frame, qint64 showType);

    // true from the pull-down (page 1), false from the load-more (the next page).
    void refreshViewBeginRefreshing(bool fromTop);
    void getTableViewData(const RedRecordRules::Paging::Load &load);
    int page() const { return paging.page(); }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *tableView = nullptr;
    RedRecordModelList dataMutArray;
    RedRecordRules::Paging paging;
};
