#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Activities/PlayEarn/RedDetailRowRules.h"
#include "Kit/TableView.h"
#include "Wallet/MonthSectionsSource.h"
#include "Wallet/MonthStatement.h"

#include <QPointer>

// The list of a red-packet statement (the red-packet and the gift account's): its month sections
// under 30-high headers titled by month, one 60-high `RedDetailTableViewCell` a line, a tap only
// deselects. The page keeps the statement; this serves its table from it.
class RedDetailStatementTable : public MonthSectionsSource<RedDetailInfo>, public Kit::TableViewDelegate
{
public:
    // `statement` must outlive this; `zone` is the zone of the lines' booking days.
    RedDetailStatementTable(const MonthStatement<RedDetailInfo> &statement, RedDetailRowRules::DayZone zone);
    ~RedDetailStatementTable() override;

    // Registers the line cell on `table` and becomes its data source and delegate.
    void serve(Kit::TableView *table);

    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

private:
    const MonthStatement<RedDetailInfo> &m_statement;
    const RedDetailRowRules::DayZone m_zone;
    // The table served: it no longer asks this once this is gone.
    QPointer<Kit::TableView> m_table;
};
