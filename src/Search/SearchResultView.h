#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"
#include "Search/ResultListRules.h"

class BYListItem;

// The search result list: goods of a keyword across all categories (keyword mode) or of one
// brand, ten a page, sorted by the sort bar that heads the list. Cross-border goods open the
// cross-border pages. Tapping the field hands the keyword to the search input page.
class SearchResultView : public ShareView,
                         public Kit::TableViewDataSource,
                         public Kit::TableViewDelegate,
                         public Kit::SearchBarDelegate,
                         public HouseVCCellDelegate
{
    Q_OBJECT

public:
    SearchResultView(const QRectF &frame, const QString &KeyWord, const QVariant &parentID, bool IsFromSearchView);

    void sureOKClicked(const ResultListRules::Ticket &ticket);
    void refreshViewBeginRefreshing(bool isPullDown);
    void sortChosen(int index, bool priceUp);
    void btnClick(ShareButton *button) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;

    QString KeyWord;
    QVariant parent_id;
    bool isFromSearchView = true;
    int assortType = 0;
    int pxType = 0;
    PMInfoList DataSource;
    Kit::TableView *TableView = nullptr;
    Kit::SearchBar *SearchBar = nullptr;
    BYListItem *listItem = nullptr;
    ResultListRules::PagedLoad load;
};
