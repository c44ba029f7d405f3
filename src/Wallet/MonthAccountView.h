#pragma once

#include "Wallet/AccountStatementView.h"
#include "Wallet/MonthStatement.h"

#include <QVariant>

// An account page whose statement holds records of one kind: the month-grouped list, its page
// counter and the reading of a page's reply, the same for every such account.
template<class Record>
class MonthAccountView : public AccountStatementView
{
public:
    // The entries since the last load from the top, the page counter and the month groups.
    MonthStatement<Record> statement;

protected:
    using Records = QList<std::shared_ptr<Record>>;

    MonthAccountView(const QRectF &frame, qint64 showType, typename MonthStatement<Record>::TextOf monthKey,
                     typename MonthStatement<Record>::TextOf monthTitle)
        : AccountStatementView(frame, showType)
        , statement(monthKey, monthTitle)
    {
    }

    int reloadStatement() override { return statement.reload(); }
    int nextStatementPage() override { return statement.nextPage(); }
    quint64 statementLoad() const override { return statement.generation(); }
    bool statementPageArrived(const QVariant &data, bool succ) override
    {
        return statement.pageArrived(succ ? data.value<Records>() : Records());
    }
    QStringList monthTitles() const override { return statement.sections().titles; }
    int entriesInMonth(int section) const override { return statement.rowCount(section); }
};
