#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/RedDetailStatementTable.h"

// 历史记录: the gift account's movements page by page from page 1, in sections by month number
// (December first).
class DepositLimitWalletListView : public ShareView
{
    Q_OBJECT

public:
    DepositLimitWalletListView(const QRectF &frame, qint64 showType);

    void initTableView();
    void GetDataFromNetWithCid(int page);
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);

    // The page last asked for.
    int offset_id() const { return SaveArr.page(); }

    Kit::TableView *DetailTableView = nullptr;
    // Every movement loaded since the last pull-down, the page counter and the month sections.
    MonthStatement<RedDetailInfo> SaveArr;

private:
    // The list of SaveArr.
    RedDetailStatementTable m_lines { SaveArr, RedDetailRowRules::DayZone::Beijing };
};
