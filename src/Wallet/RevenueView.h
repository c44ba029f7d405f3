#pragma once

#include "Wallet/AccountStatementView.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/MonthStatement.h"

// 营收: the usable, unsettled, settled and used revenue over the revenue flow, grouped by month,
// loaded page by page; an entry opens the order it came from.
class RevenueView : public AccountStatementView
{
    Q_OBJECT

public:
    RevenueView(const QRectF &frame, qint64 showType);

    void inittable();

    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The entries since the last load from the top, the page counter and the month groups.
    MonthStatement<RevenueInfo> statement;
    Kit::TableView *RevenueTableiView = nullptr;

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
