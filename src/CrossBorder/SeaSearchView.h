#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
}

// The cross-border search page: a search bar, "取消" and the earlier keywords ("SeaSearchList",
// oldest first, each text once). Searching replaces the page by the results, limited to the
// category it was opened with (none from the plaza).
class SeaSearchView : public ShareView,
                      public Kit::SearchBarDelegate,
                      public Kit::TableViewDataSource,
                      public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    static const QString historyKey;

    // Opened for a category; a null BrandID limits nothing.
    SeaSearchView(const QRectF &frame, const QVariant &brandId);
    // Opened without a category (the plaza).
    SeaSearchView(const QRectF &frame, qint64 showType);

    void setKeyWord(const QString &text);
    void searchBarSearchButtonClicked(Kit::SearchBar *searchBar) override;
    void CanCel();
    void ClearHistory();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QVariant BrandID;
    QString KeyWord;
    QStringList HistoryData;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *clearButton = nullptr;
    Kit::TableView *HistoryTableView = nullptr;

private:
    void build();
    void openResults(const QString &keyword);
};
