#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "CrossBorder/SeaListPaging.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"

#include <QVariantMap>

class ShareButton;
namespace Kit {
class Button;
struct Notification;
} // namespace Kit

// The shelf list of bonded cross-border goods (category 138): ten goods a page with pull-down
// and load-more, rows that open the goods page (behind the merchant certification gate) or the
// buy sheet, and a search icon. Other pages reload it, narrow it or hide it by notification.
class SeaBuyChooseVC : public ShareView,
                       public Kit::TableViewDataSource,
                       public Kit::TableViewDelegate,
                       public HouseVCCellDelegate
{
    Q_OBJECT

public:
    SeaBuyChooseVC(const QRectF &frame, qint64 showType);

    void loadAndRefreshData() override;
    void refreshViewBeginRefreshing(bool isPullDown);
    // The parameters with every entry of mDic2 added over them.
    QVariantMap paramsWith(const QVariantMap &params) const;
    void SeaSearch();
    void btnClick(ShareButton *button) override;
    void putawayViewNotification();
    void reLoadData(const Kit::Notification &notification);
    void ShowChoose();
    void ShowScoremall();
    void ShowBigRotary();
    void hySegmentedControlSelectAtIndex(int index);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    int assortType = 138;
    int pxType = 0;
    QVariantMap mDic2;
    PMInfoList goodsRows; // the goods shown, one row each, in reply order
    Kit::TableView *HVTableView = nullptr;
    Kit::Button *SearchBtn = nullptr;

private:
    void request(const SeaListPaging::Ticket &ticket, bool refresh);

    SeaListPaging m_paging { SeaListPaging::Advance::WhenAsked };
};
