#pragma once

#include "Kit/SearchBar.h"
#include "Search/ResultListPage.h"

class BYListItem;

// The search result list: goods of a keyword across all categories (keyword mode) or of one
// brand, ten a page, sorted by the sort bar that heads the list. Cross-border goods open the
// cross-border pages. Tapping the field hands the keyword to the search input page.
class SearchResultView : public ResultListPage, public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    SearchResultView(const QRectF &frame, const QString &KeyWord, const QVariant &parentID, bool IsFromSearchView);

    void sureOKClicked(const ResultListRules::Ticket &ticket) override;
    void sortChosen(int index, bool priceUp);

    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;

    QString KeyWord;
    QVariant parent_id;
    bool isFromSearchView = true;
    int assortType = 0;
    int pxType = 0;
    Kit::SearchBar *SearchBar = nullptr;
    BYListItem *listItem = nullptr;

protected:
    void openRow(const std::shared_ptr<PMInfo> &goods) override;
    void openCart(const std::shared_ptr<PMInfo> &goods) override;
};
