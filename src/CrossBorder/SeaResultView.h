#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "CrossBorder/SeaListPaging.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"

class BYListItem;
class ShareButton;

// The cross-border search results: the keyword in a bar that reopens the search page, a sort
// bar, and the goods ten a page with pull-down and load-more. Cross-border goods (parent 138)
// open the cross-border goods page and buy sheet, the others the ordinary ones.
class SeaResultView : public ShareView,
                      public Kit::SearchBarDelegate,
                      public Kit::TableViewDataSource,
                      public Kit::TableViewDelegate,
                      public HouseVCCellDelegate
{
    Q_OBJECT

public:
    SeaResultView(const QRectF &frame, const QString &keyWord, const QVariant &parentId, bool isFromSearchView);

    // Asks for one page of results.
    void sureOKClicked(int page);
    void refreshViewBeginRefreshing(bool isPullDown);
    void sortChanged(int index, bool priceUp);
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;
    void btnClick(ShareButton *button) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QString KeyWord;
    QVariant parent_id;
    bool isFromSearchView = true;
    int pxType = 0;
    int assortType = 0;
    // The last page that brought rows; a page that failed or came back empty is asked again.
    int offset = 1;
    PMInfoList DataSource;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::TableView *TableView = nullptr;
    BYListItem *listItem = nullptr;

private:
    void request(const SeaListPaging::Ticket &ticket);
    void startOver();

    SeaListPaging m_paging { SeaListPaging::Advance::WhenRowsCame };
};
