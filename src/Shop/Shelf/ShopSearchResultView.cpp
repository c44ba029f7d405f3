/*
 * Shows what a keyword finds in the seller's shop, with a search bar above a ShopGoodsListPart
 * that does the loading. The refresh methods pass straight through to that list. The page is left
 * by back(), which slides it out, or by touching the bar, which replaces it with the search entry
 * holding the same keyword.
 */
#include "Shop/Shelf/ShopSearchResultView.h"

#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Shop/Shelf/ShelfSlide.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageSearchView.h"

ShopSearchResultView::ShopSearchResultView(const QRectF &frame, const QString &keyword)
    : ShareView(frame, qint64(1))
    , KeyWord(keyword)
{
    const double W = frame.width();
    const double H = frame.height();
    setIsBackBtn(true);
    const QColor grey(240, 240, 240);
    searchBar = new Kit::SearchBar(QRectF(50, 5, W - 60, 30), topImageView);
    searchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    searchBar->setBarTintColor(grey);
    searchBar->setFieldColor(grey);
    searchBar->setText(KeyWord);
    searchBar->setDelegate(this);
    searchBar->show();

    const double top = topImageView->frame().bottom() + 3;
    list = new ShopGoodsListPart(this, QRectF(0, top, W, H - top), KeyWord);
    // Set before the load starts, so that the list already has its state when it begins.
    list->state = state;
    list->loadAndRefreshData();
}

void ShopSearchResultView::loadAndRefreshData()
{
    list->loadAndRefreshData();
}

void ShopSearchResultView::refreshViewBeginRefreshing(bool pullDown)
{
    list->refreshViewBeginRefreshing(pullDown);
}

bool ShopSearchResultView::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    auto *entry = new ShopManageSearchView(Kit::Screen::bounds());
    entry->setKeyWord(KeyWord);
    Kit::View *root = Singleton::getRootView();
    removeFromSuperview();
    if (root)
        root->addSubview(entry);
    // Refusing the edit keeps the keyboard focus out of this bar; the typing happens in the entry
    // page that has just been put in place.
    return false;
}

void ShopSearchResultView::back()
{
    ShelfSlide::outRight(this);
}
