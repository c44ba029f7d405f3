#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"

// A row holding a small list of line rows, one per line it is filled with: rows of 120, the last
// 150. No page shows it.
class MyShoppingCartCell : public Kit::TableViewCell,
                           public Kit::TableViewDataSource,
                           public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MyShoppingCartCell(const QString &reuseIdentifier = QString());

    // Builds the inner list from the lines; an empty list changes nothing.
    void FillCellWithModel(const MyShoppingCartModelList &lines);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    MyShoppingCartModelList DataSource;
    Kit::TableView *TableView = nullptr;
};
