#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/DepositLimitModel.h"
#include "Wallet/MonthSectionsSource.h"
#include "Wallet/MonthStatement.h"

// 提现额度包: the withdrawal quota packs page by page from page 1, in sections by month number
// (December first); "立即领取" receives a pack and loads the list again from page 1.
class DepositLimitView : public ShareView, public MonthSectionsSource<DepositLimitModel>, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    DepositLimitView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);
    void GetDepositLimit(const QVariant &lid);

    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The page last asked for.
    int Offid() const { return LastData.page(); }

    Kit::TableView *TableView = nullptr;
    // Every pack loaded since the last load from the top, the page counter and the month
    // sections (titles and packs at the same index).
    MonthStatement<DepositLimitModel> LastData;

private:
    OneAction m_receiving;
};
