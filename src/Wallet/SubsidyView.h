#pragma once

#include "Wallet/AccountStatementView.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/MonthStatement.h"

// 补贴: the usable, unsettled, settled and used subsidy over the subsidy statement, grouped by
// month, loaded page by page; each entry names its source and down-line member and opens nothing.
class SubsidyView : public AccountStatementView
{
    Q_OBJECT

public:
    SubsidyView(const QRectF &frame, qint64 showType);

    void initTable();

    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The entries since the last load from the top, the page counter and the month groups.
    MonthStatement<SubsidyInfo> statement;
    Kit::TableView *SubsidyTable = nullptr;

protected:
    StatementRequest statementRequest() const override;
    HeaderTexts headerTexts(const QVariantMap &data) const override;
    int reloadStatement() override { return statement.reload(); }
    int nextStatementPage() override { return statement.nextPage(); }
    bool statementPageArrived(const QVariant &data, bool succ) override;
    QStringList monthTitles() const override;
    int entriesInMonth(int section) const override;
    void fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath) override;
};
