#include "Search/BrandSearchView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Search/MoreGoodsResult.h"
#include "Search/SearchHistoryTable.h"
#include "Search/SearchTopBar.h"

BrandSearchView::BrandSearchView(const QRectF &frame, const QVariant &brandID, const QString &keyWord)
    : ShareView(frame, 1)
    , BrandID(brandID)
    , KeyWord(keyWord)
{
    HistoryData = history.stored();
    SearchBar = SearchTopBar::addSearchBar(topImageView, KeyWord, this);
    SearchTopBar::addCancelButton(topImageView, SearchBar, [this] { CanCel(); });
    HistoryTableView = SearchHistoryTable::make(this, topImageView->frame().bottom(), this, [this] { ClearHistory(); });
    HistoryTableView->setDataSource(this);
    HistoryTableView->setDelegate(this);
    HistoryTableView->show();
}

void BrandSearchView::searchBarSearchButtonClicked(Kit::SearchBar *searchBar)
{
    const QString text = searchBar->text();
    // Only the empty text is refused; spaces are a keyword.
    if (const auto refusal = SearchHistory::refusal(text)) {
        Kit::Toast::show(*refusal);
        return;
    }
    history.add(text);
    openResults(text);
}

void BrandSearchView::openResults(const QString &keyword)
{
    auto *results = new MoreGoodsResult(Kit::Screen::bounds(), BrandID, false, QStringLiteral("搜索结果"), keyword);
    Kit::View *root = ShareMethod::getRootView();
    removeFromSuperview();
    results->present(root);
}

void BrandSearchView::CanCel()
{
    removeFromSuperview();
}

void BrandSearchView::ClearHistory()
{
    history.clear();
    HistoryData.clear();
    HistoryTableView->reloadData();
}

int BrandSearchView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryData.size());
}

Kit::TableViewCell *BrandSearchView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    return SearchHistoryTable::cell(tableView, indexPath, HistoryData.value(indexPath.row));
}

double BrandSearchView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 30;
}

QWidget *BrandSearchView::viewForHeaderInSection(Kit::TableView *, int)
{
    return SearchHistoryTable::header();
}

double BrandSearchView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

void BrandSearchView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= HistoryData.size())
        return;
    openResults(HistoryData.at(indexPath.row));
}
