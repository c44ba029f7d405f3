#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/Case_CoughListModel.h"
#include "Wallet/MonthSectionsSource.h"
#include "Wallet/MonthStatement.h"

// 私房钱明细: every pocket-money entry of the seller, page by page, in month sections (newest
// month first) of the shared money-flow row.
class MyCase_DoughListView : public ShareView, public MonthSectionsSource<Case_CoughListModel>, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyCase_DoughListView(const QRectF &frame, qint64 showType);

    void inittable();
    // The statement request of a page (152 "get_virtual_water_bill").
    void GetdataFromNet(int page);
    // true: from page 1, everything loaded forgotten; false: the next page.
    void refreshViewBeginRefreshing(bool fromTop);
    void ViewBack();

    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *RevenueTableiView = nullptr;
    // The entries loaded since the last start from page 1, the page counter and the sections.
    MonthStatement<Case_CoughListModel> statement;

private:
    void endRefreshing(bool noMoreData);
};
