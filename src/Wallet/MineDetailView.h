#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/DepositInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/StatementRowRules.h"

#include <QVariant>

namespace Kit {
class Button;
class Label;
} // namespace Kit

// One page, three uses by page type: 3 "提现记录" the cash-out records and 0 "明细" the money-flow
// entries, both grouped by month and paged by the last record shown; 1 and 2 "我的收入", the total
// revenue and subsidy over two tabs that list the income and the commission entries by month
// number, loaded whole.
class MineDetailView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MineDetailView(const QRectF &frame, const QVariantList &data);

    // Set by an opener whose own page shows light status-bar text; kept for the close.
    void setISNeedChangeColor(bool on) { iSNeedChangeColor = on; }
    bool iSNeedChangeColor = false;

    // Page type 3: the first page of the cash-out records.
    void loadAndRefreshData() override;
    // true: from the top; false: the next page (after the last record shown).
    void refreshViewBeginRefreshing(bool fromTop);
    // The tabs of the income page: revenue (64) and subsidy (68).
    void YSLabelVCellClick();
    void BTLabelVCellClick();
    void ViewBack();

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // What is shown: one list of rows per section and the section titles, at the same index.
    QList<QList<StatementRowRules::RecordRow>> rows;
    QStringList monthArray;
    // The loaded entries of page types 0 and 3 since the last load from the top.
    MonthStatement<MineDetailInfo> details;
    MonthStatement<DepositInfo> cashOuts;

    Kit::TableView *MDTableView = nullptr;
    Kit::View *hView = nullptr;
    Kit::Button *incomeTotal = nullptr;
    Kit::Button *subsidyTotal = nullptr;

    // Tags of a row's labels.
    static constexpr int TitleTag = 100;
    static constexpr int TimeTag = 101;
    static constexpr int AmountTag = 102;
    static constexpr int StateTag = 103;

private:
    enum class Load { First, FromTop, More };
    void buildIncomeHeader();
    void requestDetails(Load load);
    void requestCashOuts(Load load);
    void applyCashOuts(Load load, const QVariant &reply);
    void applyDetails(Load load, const QVariant &data, bool succ);
    void installRefreshControls();
    void stopControls(bool header, bool footer);
    void requestTab(qint64 type);
    // Rebuilds the shown rows from the statement of the page type.
    void showStatement();
};
