#pragma once

#include "Common/PageCursor.h"
#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Promotion/Models/MyCommercialTenantModel.h"
#include "Promotion/MyCommercialTenantRules.h"
#include "Promotion/Models/SupplierPosition.h"

namespace Kit {
class Button;
}

// 我的商户: the logged-in seller's down-line merchants under their count, a page at a time by
// the last row's seller id, with a search by name or phone. A row opens the merchant's
// certification form or its business information; its remark name opens the remarks page. A
// reply of a load made before the latest pull-down or search is dropped when it comes back.
class MyCommercialTenantView : public ShareView,
                               public Kit::TableViewDataSource,
                               public Kit::TableViewDelegate,
                               public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    MyCommercialTenantView(const QRectF &frame, qint64 showType);

    // true: the first page again; false: the page after the last row.
    void refreshViewBeginRefreshing(bool pullDown);
    // Asks for the shop positions of the merchants ("查看地图分布").
    void showShopPositions();
    // A tap on the remark name of a row.
    void remarkTapped(int row);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void searchBarSearchButtonClicked(Kit::SearchBar *searchBar) override;

    Kit::SearchBar *searchBar = nullptr;
    Kit::TableView *tableView = nullptr;
    Kit::Button *mapButton = nullptr; // "查看地图分布" of the count row
    MyCommercialTenantModelList dataMutArray;
    qint64 downCount = 0;
    // The shop positions of the last answer (nothing shows them yet).
    SupplierPositionList positions;
    // Requests sent and replies taken, stale ones included (tests wait for them).
    int requests = 0;
    int replies = 0;
    QList<qint64> sentDownIds;
    QStringList sentSearchKeys;

private:
    void sendList(const PageCursor::Request &request);
    void sendSearch(const PageCursor::Request &request, const QString &key);
    void takeList(const PageCursor::Request &request, const QVariant &reply);
    void takeSearch(const PageCursor::Request &request, const QVariant &reply);
    // A reply that is no page: true after taking it as a failed load.
    bool tookFailure(const PageCursor::Request &request, const MyCommercialTenantRules::ListReply &list);
    void openRow(const std::shared_ptr<MyCommercialTenantModel> &model);

    PageCursor m_cursor { 1, 0 };
};
