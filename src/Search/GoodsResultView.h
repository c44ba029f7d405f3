#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"
#include "Search/ResultListRules.h"

namespace Kit {
class Button;
}

// The overseas goods of one activity entry: the entry names its title and goods group, whose
// goods are listed ten a page. A row opens the goods web page, the cart the buy panel, the
// search icon the cross-border search of the group.
class GoodsResultView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public HouseVCCellDelegate
{
    Q_OBJECT

public:
    GoodsResultView(const QRectF &frame, const QVariant &parentID, bool isFromBrand);

    void GetDataFromNet();
    void sureOKClicked(const ResultListRules::Ticket &ticket);
    void refreshViewBeginRefreshing(bool isPullDown);
    void Seach();
    void btnClick(ShareButton *button) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QVariant parent_id;
    bool isFromBrand = false;
    QVariant brand_id; // the goods group, sent as "parentid"; none until the activity answers
    PMInfoList DataSource;
    Kit::TableView *TableView = nullptr;
    Kit::Button *SearchBtn = nullptr;
    ResultListRules::PagedLoad load;
};
