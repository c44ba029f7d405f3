#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/Models/OrderNewsInfo.h"

// 订单消息: three built-in order updates (paid, shipped, signed for), 300 points each, without
// a tap action.
class OrderNewsView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    OrderNewsView(const QRectF &frame, qint64 showType);

    // The built-in rows.
    static QList<OrderNewsInfo> builtInRows();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *ONTableView = nullptr;
    QList<OrderNewsInfo> rows;
};
