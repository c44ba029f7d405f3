#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "PhoneTopUp/Models/PhoneRecordModel.h"

#include <QPointer>

class OrderActions;

// The user's top-up orders, page by page, one card each: an unpaid one pays or cancels, any
// other buys again; a card opens its detail. Reloads on "cancelOrder".
class PhoneFreeRecordView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    PhoneFreeRecordView(const QRectF &frame, qint64 showType);

    void getData();
    // Builds the content from the record list: the empty notice or the list. `answered`: the
    // load before it brought an answer; with none and no rows, the notice says why.
    void createUI(bool answered = true);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    PhoneRecordModelList dataMutArray;
    int dataFrom1 = 1;
    QPointer<Kit::TableView> mainTableView;
    QPointer<Kit::View> emptyView;
    // Replies that came back (a test's marker).
    int loadCount = 0;
    OrderActions *actions = nullptr;

private:
    void endRefreshing(bool noMoreData);
    void payButtonAction(int row);
    void cancelButtonAction(int row);
    int m_loadsSent = 0; // only the last load's reply fills the list
};
