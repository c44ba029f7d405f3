#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/RedDetailStatementTable.h"

// 红包明细: every booking of red-packet money, newest month first under month headings, paged
// from the server by the last line received. The booking days are the device's.
class HBdetailView : public ShareView
{
    Q_OBJECT

public:
    HBdetailView(const QRectF &frame, qint64 showType);

    void initTableView();
    // Request 113 from the line `cid` (0: the newest page).
    void GetDataFromNetWithCid(int cid);
    // true from the pull-down header, false from the load-more footer.
    void refreshViewBeginRefreshing(bool fromTop);
    // Back posts "RefreshHBMainView".
    void back() override;
    void HBback() { back(); }

    Kit::TableView *DetailTableView = nullptr;
    // Every line since the page opened or was last pulled down, and its month sections.
    MonthStatement<RedDetailInfo> SaveArr;

private:
    // The list of SaveArr; the booking days are the device's.
    RedDetailStatementTable m_lines { SaveArr, RedDetailRowRules::DayZone::Beijing };
    int m_epoch = 0;
    // A pull-down keeps the rows shown until its reply replaces them.
    bool m_replaceNext = true;
};
