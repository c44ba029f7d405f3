#pragma once

#include "Search/ResultListPage.h"

namespace Kit {
class Button;
}

// The overseas goods of one activity entry: the entry names its title and goods group, whose
// goods are listed ten a page. A row opens the goods web page, the cart the buy panel, the
// search icon the cross-border search of the group.
class GoodsResultView : public ResultListPage
{
    Q_OBJECT

public:
    GoodsResultView(const QRectF &frame, const QVariant &parentID, bool isFromBrand);

    void GetDataFromNet();
    void sureOKClicked(const ResultListRules::Ticket &ticket) override;
    void Seach();

    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QVariant parent_id;
    bool isFromBrand = false;
    QVariant brand_id; // the goods group, sent as "parentid"; none until the activity answers
    Kit::Button *SearchBtn = nullptr;

protected:
    void openRow(const std::shared_ptr<PMInfo> &goods) override;
    void openCart(const std::shared_ptr<PMInfo> &goods) override;
};
