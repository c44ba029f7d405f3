#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"

class ShopGoodsListPart;

// The goods of the seller's shop that the server finds for a keyword: the shop goods list
// without the edit mode. A touch on the search bar goes back to the search entry.
class ShopSearchResultView : public ShareView, public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    // Builds the page and starts loading its first page.
    ShopSearchResultView(const QRectF &frame, const QString &keyword);

    void loadAndRefreshData() override;
    void refreshViewBeginRefreshing(bool pullDown);
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;
    // Slides out to the right and posts nothing.
    void back() override;

    QString KeyWord;
    int state = 0;
    Kit::SearchBar *searchBar = nullptr;
    ShopGoodsListPart *list = nullptr;
};
