/*
 * Declares a read-only page listing goods lines, which serves as data source and delegate of its
 * own table.
 */
#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

// 共%d个商品: every goods line of one shop of the order, for looking only.
class MySubmitOrderGoddsView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MySubmitOrderGoddsView(const QRectF &frame, const MyShoppingCartModelList &goods);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // Const, so the row count given to the table cannot change while the page lives, and no reload
    // is needed after construction.
    const MyShoppingCartModelList DataSource;
    // Created in the constructor with the page as its parent.
    Kit::TableView *MainTableView = nullptr;
};
