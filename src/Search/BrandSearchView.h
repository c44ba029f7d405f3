#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Search/SearchHistory.h"

// The search among one shop's or brand's goods: a field, "取消" and the keyword history the
// cross-border search shares, oldest first. A search or a history keyword replaces this page
// with the shop's results for it.
class BrandSearchView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    BrandSearchView(const QRectF &frame, const QVariant &BrandID, const QString &KeyWord);

    void searchBarSearchButtonClicked(Kit::SearchBar *searchBar) override;
    void CanCel();
    void ClearHistory();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QVariant BrandID;
    QString KeyWord;
    QStringList HistoryData;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::TableView *HistoryTableView = nullptr;
    SearchHistory history { QStringLiteral("SeaSearchList") };

private:
    void openResults(const QString &keyword);
};
