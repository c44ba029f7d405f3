#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Search/Models/KeyWordModel.h"
#include "Search/SearchHistory.h"

namespace Kit {
class Button;
} // namespace Kit

// The search page: a keyword typed, a hot word of the server or an earlier keyword of the
// history leads to the goods list for it. The controls are built when the hot-word request
// has finished, whatever its outcome.
class SearchTableView : public ShareView,
                        public Kit::SearchBarDelegate,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The brand, keyword, brand id and shop-goods variant: slides in from the right. The first
    // brand flag is not used; the second is the one kept.
    SearchTableView(const QRectF &frame, bool isBrand, const QString &keyWord, qint64 brandId,
                    bool isShopGoods, bool isBrand2);
    // The whole-mall search with a show type; the keyword follows by setKeyWord.
    SearchTableView(const QRectF &frame, qint64 showType);

    void setKeyWord(const QString &keyWord);

    void GetHotData();
    void SelectHot(Kit::Button *button);
    void ClearHistory();
    void CanCel();
    void RemoveLastView();

    void searchBarSearchButtonClicked(Kit::SearchBar *searchBar) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QString KeyWord;
    QVariant Brand_id;
    bool isBrand = false;
    bool isShopGoods = false;
    Kit::SearchBar *SearchBar = nullptr;
    QStringList HistoryData;
    Kit::TableView *HistoryTableView = nullptr;
    KeyWordModelList HotData;
    Kit::View *HotView = nullptr;
    Kit::Button *HotBtn = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *clearButton = nullptr;
    // The goods search history ("SearchList").
    SearchHistory history;

private:
    void load();
    void CreatUI();
    Kit::View *makeHotView(double W);
    void openResults(const QString &keyword);
};
