#pragma once

#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/MonthAccountView.h"

namespace Kit {
class TableView;
} // namespace Kit

// 补贴: the usable, unsettled, settled and used subsidy over the subsidy statement, grouped by
// month, loaded page by page; each entry names its source and down-line member and opens nothing.
class SubsidyView : public MonthAccountView<SubsidyInfo>
{
    Q_OBJECT

public:
    SubsidyView(const QRectF &frame, qint64 showType);

    void initTable();

    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *SubsidyTable = nullptr;

protected:
    StatementRequest statementRequest() const override;
    HeaderTexts headerTexts(const QVariantMap &data) const override;
    void fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath) override;
};
