/*
 * Replaces the search page with the results for the chosen keyword; both constructors pass the
 * same history key, so both ways in share one history.
 */
#include "Shop/Shelf/ShopManageSearchView.h"

#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Shop/Shelf/ShopSearchResultView.h"

const QString ShopManageSearchView::historyKey = QStringLiteral("ShopSearhList");

ShopManageSearchView::ShopManageSearchView(const QRectF &frame)
    : KeywordHistoryPage(frame, historyKey, Look())
{
}

ShopManageSearchView::ShopManageSearchView(const QRectF &frame, qint64 showType)
    : KeywordHistoryPage(frame, showType, historyKey, Look())
{
}

void ShopManageSearchView::openResults(const QString &keyword)
{
    auto *results = new ShopSearchResultView(Kit::Screen::bounds(), keyword);
    // The results go on the root view, not on this page, which is removed first.
    Kit::View *root = Singleton::getRootView();
    removeFromSuperview();
    results->present(root);
}
