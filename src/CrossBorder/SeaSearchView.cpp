/*
 * Opens the results for a chosen keyword and hands on the category, while the base page provides
 * the search bar and the keyword history.
 */
#include "CrossBorder/SeaSearchView.h"

#include "Common/Singleton.h"
#include "CrossBorder/SeaResultView.h"
#include "Kit/Screen.h"

namespace {

KeywordHistoryPage::Look seaSearchLook()
{
    return { QColor(116, 116, 116), Kit::TableViewStyle::Plain };
}

} // namespace

const QString SeaSearchView::historyKey = QStringLiteral("SeaSearchList");

SeaSearchView::SeaSearchView(const QRectF &frame, const QVariant &brandId)
    : KeywordHistoryPage(frame, 1, historyKey, seaSearchLook())
    , BrandID(brandId)
{
    setBackgroundColor(Qt::white);
}

// BrandID stays an invalid QVariant here, so the results' request carries no "parentid".
SeaSearchView::SeaSearchView(const QRectF &frame, qint64 showType)
    : KeywordHistoryPage(frame, showType, historyKey, seaSearchLook())
{
    setBackgroundColor(Qt::white);
}

void SeaSearchView::openResults(const QString &keyword)
{
    auto *results = new SeaResultView(Kit::Screen::bounds(), keyword, BrandID, true);
    Kit::View *root = Singleton::getRootView();
    // This page leaves before the results are presented, so the two never stack.
    removeFromSuperview();
    results->present(root);
}
