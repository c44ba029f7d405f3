#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"
#include "Search/ResultListRules.h"

namespace Kit {
class Button;
}

// The goods of one shop or brand, all of them (brand mode) or those matching a keyword, ten a
// page. A row and its cart open the goods page; the search icon opens the brand search.
class MoreGoodsResult : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public HouseVCCellDelegate
{
    Q_OBJECT

public:
    MoreGoodsResult(const QRectF &frame, const QVariant &parentID, bool isFromBrand, const QString &Title,
                    const QString &KeyWord);

    void sureOKClicked(const ResultListRules::Ticket &ticket);
    void refreshViewBeginRefreshing(bool isPullDown);
    void Seach();
    void btnClick(ShareButton *button) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QString Title;
    QVariant parent_id;
    bool isFromBrand = true;
    QString KeyWord;
    PMInfoList DataSource;
    Kit::TableView *TableView = nullptr;
    Kit::Button *SearchBtn = nullptr;
    ResultListRules::PagedLoad load;

private:
    void openGoods(int index);
};
