/*
 * Declares a page that serves as data source and delegate of its own table. Constructing it is
 * enough to start the request, and the table methods then read what getData has stored.
 */
#pragma once

#include "Activities/PlayEarn/Models/RedModel.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

// 领取明细: who received the packets of one hand-out, loaded once.
class RedReceiveDetailsView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    RedReceiveDetailsView(const QRectF &frame, qint64 showType, const QVariant &shareId);

    void getData();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // Read when getData builds the request, so it must be set before that call.
    QVariant shareID;
    Kit::TableView *tableView = nullptr;
    RedModelList dataMutArray;
};
