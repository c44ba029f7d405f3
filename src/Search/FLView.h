#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Search/Models/GoodsFLModel.h"
#include "Search/Models/MultilevelModels.h"

namespace Kit {
class Button;
}
class MultilevelMenu;

// The category page: a search bar and a cancel button on top, the two-level menu of the mall's
// categories below. A child opens its goods list, an ad its web page or goods page, the search
// bar the search page.
class FLView : public ShareView, public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    FLView(const QRectF &frame, qint64 showType);

    void GetDataFromNet();
    void CreatUI(const rightMeunList &entries);
    void CanCel();
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;

    QString KeyWord;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::Button *cancelButton = nullptr;
    MultilevelMenu *menu = nullptr;
};
