#pragma once

#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/MonthAccountView.h"

namespace Kit {
class TableView;
} // namespace Kit

// 营收: the usable, unsettled, settled and used revenue over the revenue flow, grouped by month,
// loaded page by page; an entry opens the order it came from.
class RevenueView : public MonthAccountView<RevenueInfo>
{
    Q_OBJECT

public:
    RevenueView(const QRectF &frame, qint64 showType);

    void inittable();

    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *RevenueTableiView = nullptr;

protected:
    StatementRequest statementRequest() const override;
    HeaderTexts headerTexts(const QVariantMap &data) const override;
    void fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath) override;
};
