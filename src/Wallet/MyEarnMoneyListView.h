#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/MyEarnMoneyModel.h"

#include <memory>

// 提成明细: the commission period by period, page by page from page 1.
class MyEarnMoneyListView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyEarnMoneyListView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet(int page);
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *TableView = nullptr;
    QList<std::shared_ptr<MyEarnMoneyModel>> DataSource;
    int offset_id = 1;

private:
    quint64 m_generation = 0;
};
