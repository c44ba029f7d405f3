/*
 * Shows the lines of one fill as a list nested in a table row. Filling stores the lines first and
 * then reloads the inner list, which asks this same object for its row count, rows and heights, so
 * the lines have to be in place before the reload.
 */
#include "Cart/MyShoppingCartCell.h"

#include "Cart/MyShoppingCell.h"
#include "Kit/Screen.h"

MyShoppingCartCell::MyShoppingCartCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
}

void MyShoppingCartCell::FillCellWithModel(const MyShoppingCartModelList &lines)
{
    if (lines.isEmpty())
        return;
    DataSource = lines;
    // The sum of the row heights given below: three lines make 150 + 120 * 2 = 390. Change both
    // together, because the inner list does not scroll and would cut off its last row.
    const double h = 150 + 120 * double(lines.size() - 1);
    // Built on the first fill only; a reused row keeps its inner list.
    if (!TableView) {
        TableView = new Kit::TableView(QRectF(), Kit::TableViewStyle::Plain, contentView());
        TableView->setBackgroundColor(QColor(255, 61, 0));
        TableView->setScrollEnabled(false);
        TableView->registerCellFactory(QStringLiteral("Cell"), [](const QString &id) { return new MyShoppingCell(id); });
        TableView->setDataSource(this);
        TableView->setDelegate(this);
    }
    TableView->setFrame(QRectF(0, 0, Kit::Screen::bounds().width(), h));
    TableView->reloadData();
}

int MyShoppingCartCell::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *MyShoppingCartCell::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MyShoppingCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->FillCellWith(DataSource.value(indexPath.row));
    return cell;
}

double MyShoppingCartCell::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    return indexPath.row == DataSource.size() - 1 ? 150 : 120;
}
