#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
}

// The search entry of the shop's goods: a keyword typed or picked from the history
// ("ShopSearhList", oldest first, each text once, kept as typed) opens the results and closes
// this page. It sends no request.
class ShopManageSearchView : public ShareView,
                             public Kit::SearchBarDelegate,
                             public Kit::TableViewDataSource,
                             public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    static const QString historyKey;

    // Shown at once, without a slide, by the results page.
    explicit ShopManageSearchView(const QRectF &frame);
    // Slides in by the show type (the management page's search icon).
    ShopManageSearchView(const QRectF &frame, qint64 showType);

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

    QString KeyWord;
    QStringList HistoryData;
    Kit::SearchBar *searchBar = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *clearButton = nullptr;
    Kit::TableView *historyTable = nullptr;

private:
    void build();
    void openResults(const QString &keyword);
};
