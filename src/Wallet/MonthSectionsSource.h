#pragma once

#include "Kit/TableView.h"
#include "Wallet/MonthStatement.h"

// The part of a statement table's data source that every month statement answers alike: a
// section a month, titled by it, its entries as rows. The list adds its cells.
template<class Record>
class MonthSectionsSource : public Kit::TableViewDataSource
{
public:
    // `statement` must outlive this (it may still be under construction: nothing reads it here).
    explicit MonthSectionsSource(const MonthStatement<Record> &statement)
        : m_statement(statement)
    {
    }

    int numberOfSectionsInTableView(Kit::TableView *) override { return int(m_statement.sectionCount()); }
    int numberOfRowsInSection(Kit::TableView *, int section) override { return m_statement.rowCount(section); }
    QString titleForHeaderInSection(Kit::TableView *, int section) override
    {
        return m_statement.sections().titles.value(section);
    }

private:
    const MonthStatement<Record> &m_statement;
};
