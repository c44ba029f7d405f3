#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Search/SearchView.h"
#include "Shop/Setup/CustomerRules.h"
#include "Shop/Setup/PagedRows.h"

namespace Kit {
class Button;
class View;
} // namespace Kit

// 客户管理: the buyers who ordered from the seller's shop, ten a page, with pull-down reload and
// load-more. The three sort buttons re-sort the rows already loaded (a next page is appended
// as it comes); a row opens the customer's page; the search button opens the goods search.
class CustomManageView : public ShareView,
                         public Kit::TableViewDataSource,
                         public Kit::TableViewDelegate,
                         public SearchViewDelegate
{
    Q_OBJECT

public:
    using Rows = PagedRows<std::shared_ptr<CustomInfo>>;

    CustomManageView(const QRectF &frame, qint64 showType);

    // Loads the rows for the current page counter (the first page when the opener calls it).
    void loadAndRefreshData() override;
    // true: reload from the first page; false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    // 260 search, 261–263 the sorts in the order of btnNameArray.
    void BtnClick(int tag);
    void didClick(const QVariant &) override { }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    const CustomInfoList &rows() const { return data.rows; }

    QStringList btnNameArray;
    QList<Kit::Button *> btnArray;
    Kit::Button *searchButton = nullptr;
    int Btn_width = 0;
    Kit::View *hView = nullptr;
    Kit::TableView *CMTableView = nullptr;
    Rows data;
    // Requests sent and replies taken, stale ones included (tests wait for them).
    int requests = 0;
    int replies = 0;

private:
    enum class Load { Opener, PullDown, NextPage };
    void sendRequest(const Rows::Ticket &ticket, Load load);
};
