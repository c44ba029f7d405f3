/*
 * Sets up the keyword history page for one brand and sends a chosen keyword to that brand's result
 * page. The base class is given the cross-border search's history key, which is what makes both
 * share one history.
 */
#include "Search/BrandSearchView.h"

#include "Common/Community/ShareMethod.h"
#include "CrossBorder/SeaSearchView.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Search/MoreGoodsResult.h"

BrandSearchView::BrandSearchView(const QRectF &frame, const QVariant &brandID, const QString &keyWord)
    : KeywordHistoryPage(frame, 1, SeaSearchView::historyKey, { QColor(116, 116, 116), Kit::TableViewStyle::Grouped })
    , BrandID(brandID)
{
    setKeyWord(keyWord);
    // "取消" sits at the field's right edge.
    cancelButton->setFrame(QRectF(searchBar->frame().right(), 5, 40, 30));
}

void BrandSearchView::openResults(const QString &keyword)
{
    auto *results = new MoreGoodsResult(Kit::Screen::bounds(), BrandID, false, QStringLiteral("搜索结果"), keyword);
    // The root is fetched before this page leaves the view tree, and the results are then
    // presented on it.
    Kit::View *root = ShareMethod::getRootView();
    removeFromSuperview();
    results->present(root);
}
