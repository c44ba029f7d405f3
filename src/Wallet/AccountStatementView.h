#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

class RevenueTableviewCellTableViewCell;

// What the revenue and subsidy accounts share: the accent top bar with its own back button,
// the red-orange header of four figures over the month-grouped statement, the list with its
// pull-down and load-more controls, and the overview request that fills the header. Each
// account builds itself in its constructor with these pieces and keeps its own statement.
class AccountStatementView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The header's texts and layout, which differ a little between the accounts.
    struct HeaderLook
    {
        QString caption;             // "可用营收(元)："
        double totalWidth = 0;       // width of the usable figure
        double totalHeight = 0;
        double frozenWidth = 0;
        double frozenHeight = 0;
        double mentionX = 0;         // x of the used figure in the grey band
    };
    // The figures of the overview's "Data" and of the seller summary, as the header shows them.
    struct HeaderTexts
    {
        QString total;
        QString frozen;
        QString settled;
        QString used;
    };

    void back() override;
    // The overview request (70): fills the header when reply and "Data" are not empty.
    void GetdataFromNet();
    // The statement request of a page.
    void GetDataFromNet(int page);
    // true: from the top (page 1, the entries emptied at once); false: the next page.
    void refreshViewBeginRefreshing(bool fromTop);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::View *HeaderView = nullptr;
    Kit::Label *can_total_Lab = nullptr;
    Kit::Label *frozen_Lab = nullptr;
    Kit::Label *shop_clearing_Lab = nullptr;
    Kit::Label *mention_Lab = nullptr;
    Kit::Button *backButton = nullptr;

protected:
    AccountStatementView(const QRectF &frame, qint64 showType);

    // The light status bar, the black strip, the back button and the title.
    void buildTopBar(const QString &title);
    // The accent top bar with a white title; after the header is built.
    void colourTopBar();
    void buildHeader(const HeaderLook &look);
    Kit::TableView *buildTable(double top);
    // The statement's request type and action ("seller_get_earning").
    struct StatementRequest
    {
        qint64 type = 0;
        QString action;
    };
    virtual StatementRequest statementRequest() const = 0;
    // The header's texts from the overview "Data".
    virtual HeaderTexts headerTexts(const QVariantMap &data) const = 0;
    // The account's statement: emptied for a load from the top (answers page 1), the next
    // page's number, a page's reply (answers whether entries came).
    virtual int reloadStatement() = 0;
    virtual int nextStatementPage() = 0;
    virtual bool statementPageArrived(const QVariant &data, bool succ) = 0;
    // Which load of the statement is current (a reload starts a new one).
    virtual quint64 statementLoad() const = 0;
    // The month titles, the entries of a month and a row's fill.
    virtual QStringList monthTitles() const = 0;
    virtual int entriesInMonth(int section) const = 0;
    virtual void fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath) = 0;
    // The controls after a statement reply: loading ended, or the no-more-data state.
    void endRefreshing(bool noMoreData);

    Kit::TableView *statementTable = nullptr;
};
