/*
 * Feeds a table from a month statement that it only refers to. Serving a table registers the cell
 * class and installs this object as both data source and delegate; the table then asks it for
 * heights and cells, and each cell is filled from the statement at that moment. Destruction undoes
 * the installation.
 */
#include "Wallet/RedDetailStatementTable.h"

#include "Activities/PlayEarn/RedDetailTableViewCell.h"

namespace {

const QString redDetailLineId = QStringLiteral("cell");

} // namespace

RedDetailStatementTable::RedDetailStatementTable(const MonthStatement<RedDetailInfo> &statement,
                                                 RedDetailRowRules::DayZone zone)
    : MonthSectionsSource(statement)
    , m_statement(statement)
    , m_zone(zone)
{
}

RedDetailStatementTable::~RedDetailStatementTable()
{
    // The table may have been destroyed first; the QPointer is null then and there is nothing to
    // detach.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void RedDetailStatementTable::serve(Kit::TableView *table)
{
    m_table = table;
    table->registerClass<RedDetailTableViewCell>(redDetailLineId);
    table->setDataSource(this);
    table->setDelegate(this);
}

double RedDetailStatementTable::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}

double RedDetailStatementTable::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

Kit::TableViewCell *RedDetailStatementTable::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                   const Kit::IndexPath &indexPath)
{
    // The cast relies on serve having registered RedDetailTableViewCell under this identifier.
    auto *cell = static_cast<RedDetailTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(redDetailLineId, indexPath));
    // Set ahead of the fill, so the zone is in place when the line is written.
    cell->dayZone = m_zone;
    if (const auto line = m_statement.entryAt(indexPath.section, indexPath.row))
        cell->fillwithmodel(*line);
    return cell;
}

void RedDetailStatementTable::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
