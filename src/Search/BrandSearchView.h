#pragma once

#include "Search/KeywordHistoryPage.h"

// The search among one shop's or brand's goods: a field, "取消" and the keyword history the
// cross-border search shares, oldest first. A search or a history keyword replaces this page
// with the shop's results for it.
class BrandSearchView : public KeywordHistoryPage
{
    Q_OBJECT

public:
    BrandSearchView(const QRectF &frame, const QVariant &BrandID, const QString &KeyWord);

    QVariant BrandID;
    Kit::SearchBar *const &SearchBar = searchBar;
    Kit::TableView *const &HistoryTableView = historyTable;

protected:
    void openResults(const QString &keyword) override;
};
