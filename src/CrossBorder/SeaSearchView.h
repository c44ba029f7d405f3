#pragma once

#include "Search/KeywordHistoryPage.h"

namespace Kit {
class TableView;
} // namespace Kit

// The cross-border search page: a search bar, "取消" and the earlier keywords ("SeaSearchList",
// oldest first, each text once). Searching replaces the page by the results, limited to the
// category it was opened with (none from the plaza).
class SeaSearchView : public KeywordHistoryPage
{
    Q_OBJECT

public:
    static const QString historyKey;

    // Opened for a category; a null BrandID limits nothing.
    SeaSearchView(const QRectF &frame, const QVariant &brandId);
    // Opened without a category (the plaza).
    SeaSearchView(const QRectF &frame, qint64 showType);

    QVariant BrandID;
    Kit::SearchBar *const &SearchBar = searchBar;
    Kit::TableView *const &HistoryTableView = historyTable;

protected:
    void openResults(const QString &keyword) override;
};
