#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/MonthStatement.h"

namespace Kit {
class SegmentedControl;
} // namespace Kit

// 收支明细: the revenue ("营收", request 103) and subsidy ("补贴", request 104) statements page
// by page in sections by month number, December first. A revenue entry opens its order.
class MyRevenueListView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // type: the tab shown first, 0 revenue or 1 subsidy.
    MyRevenueListView(const QRectF &frame, int type);

    void inittable();
    // The tab chosen (by a tap or at opening): its entries from page 1.
    void chooseTab(int index);
    void GetYSDataFromNet(int page);
    void GetBTData(int page);
    // true: again from page 1; false: the next page.
    void refreshViewBeginRefreshing(bool fromTop);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    int type = 0;
    Kit::SegmentedControl *segment = nullptr;
    Kit::TableView *RevenueTableiView = nullptr;
    MonthStatement<RevenueInfo> revenue;
    MonthStatement<SubsidyInfo> subsidy;

private:
    void ask(int page);
    QStringList titles() const;
    // Each request carries the tab it was sent for: a reply of a tab no longer shown is dropped.
    int m_generation = 0;
};
