/*
 * Shows a list of goods lines on a page of its own, one table row per line. The page is its
 * table's data source and delegate, works on the list given at construction and fills each
 * dequeued row from the entry at the same index.
 */
#include "Checkout/MySubmitOrderGoddsView.h"

#include "Checkout/MySubmitOrderCell.h"
#include "Kit/Screen.h"

MySubmitOrderGoddsView::MySubmitOrderGoddsView(const QRectF &frame, const MyShoppingCartModelList &goods)
    : ShareView(frame, 1)
    , DataSource(goods)
{
    setIsBackBtn(true);
    // Counts goods lines, not pieces: two lines of three pieces each give 2.
    setTitleName(QStringLiteral("共%1个商品").arg(DataSource.size()));
    MainTableView = new Kit::TableView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60),
                                       Kit::TableViewStyle::Plain, this);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->registerCellFactory(QStringLiteral("Cell"),
                                       [](const QString &id) { return new MySubmitOrderCell(id); });
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->show();
}

int MySubmitOrderGoddsView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *MySubmitOrderGoddsView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast holds because the factory registered for this identifier creates nothing but
    // MySubmitOrderCell.
    auto *cell = static_cast<MySubmitOrderCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    // A null entry skips the fill, so the pointer is never dereferenced unchecked.
    if (const auto &line = DataSource.value(indexPath.row))
        cell->FillCellWith(*line);
    return cell;
}

double MySubmitOrderGoddsView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // One fixed height for every row, whatever the length of its texts.
    return 110;
}

bool MySubmitOrderGoddsView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return false;
}
