#pragma once

#include "HomeFixture.h"
#include "LoggedInSeller.h"

#include "Common/SuperVC.h"
#include "Home/BYListBar.h"
#include "Home/HouseVC.h"
#include "Kit/Button.h"
#include "Kit/TableView.h"
#include "sandbox/Store.h"

#include <QJsonDocument>

// The catalogue page's tests: the page opened as a controller over the root view, the
// sandbox's record of the goods-list requests it sent, and the goods on a seller's shelf.
struct HouseFixture : HomeFixture
{
    HouseVC *openCatalogue()
    {
        auto *page = SuperVC::open<HouseVC>();
        return page;
    }
    // The categories, the first page of goods and the ads are in, and no request is open.
    static bool waitLoaded(HouseVC *page, int rows = 10)
    {
        return TestSupport::waitFor([page, rows] {
            return page->m_dataArray.size() == rows && !page->listBar->btnLists.isEmpty() && page->AdsScroll
                && Singleton::shareInstance()->loadingCount() == 0;
        });
    }
    // The parameters of every goods-list request, oldest first.
    QList<QVariantMap> listQueries() const
    {
        QList<QVariantMap> out;
        for (const QVariantMap &row :
             sandbox.server().store().all(QStringLiteral("SELECT params FROM class_goods_queries ORDER BY id")))
            out << QJsonDocument::fromJson(row.value(QStringLiteral("params")).toString().toUtf8()).object().toVariantMap();
        return out;
    }
    QVariantMap lastQuery() const { return listQueries().value(listQueries().size() - 1); }
    QList<qint64> shelf(qint64 seller) const
    {
        QList<qint64> ids;
        for (const QVariantMap &row : sandbox.server().store().all(
                 QStringLiteral("SELECT copy_good_id FROM shelf_goods WHERE seller_id = ? ORDER BY copy_good_id"), { seller }))
            ids << row.value(QStringLiteral("copy_good_id")).toLongLong();
        return ids;
    }
    static QList<int> goodIds(HouseVC *page)
    {
        QList<int> ids;
        for (const auto &g : page->m_dataArray)
            ids << g->good_id;
        return ids;
    }
    static void loadMore(HouseVC *page)
    {
        page->HVTableView->refreshFooter()->beginRefreshing();
    }
    static void pullDown(HouseVC *page)
    {
        page->HVTableView->refreshHeader()->beginRefreshing();
    }
    // A button with that tag, as the page's own buttons hand themselves to BtnClicked.
    static void pressTag(HouseVC *page, int tag)
    {
        Kit::Button button;
        button.setTag(tag);
        page->BtnClicked(&button);
    }
    // Taps row `row` of the goods list where it is on screen.
    static bool tapRow(HouseVC *page, int row)
    {
        page->HVTableView->scrollToRowAtIndexPath(Kit::IndexPath { 0, row }, Kit::TableViewScrollPosition::Middle, false);
        QCoreApplication::processEvents();
        auto *cell = page->HVTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, row });
        if (!cell)
            return false;
        TestSupport::clickAt(cell->contentView(), QPoint(40, 50));
        return true;
    }
};
