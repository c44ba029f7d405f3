/*
 * Supplies the revenue-specific parts of a month-grouped account page: the request, the header
 * texts, the row filling and what a tap does. The constructor sets up the top bar, asks for the
 * first statement page, then builds the table and header before asking for the header's data. The
 * statement is the shared state: rows and taps both look their entry up in it by section and row.
 */
#include "Wallet/RevenueView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Orders/OrderActions.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/StatementRowRules.h"

namespace {

QString revenueMonthKey(const RevenueInfo &info)
{
    // Entries with the same key belong to one month section; the title comes from a separate
    // field.
    return info.DateInt;
}

QString revenueMonthTitle(const RevenueInfo &info)
{
    return info.DataStr;
}

} // namespace

RevenueView::RevenueView(const QRectF &frame, qint64 showType)
    : MonthAccountView<RevenueInfo>(frame, showType, revenueMonthKey, revenueMonthTitle)
{
    buildTopBar(QStringLiteral("营收"));
    // The first page is asked for before the list exists; its reply comes later.
    GetDataFromNet(statement.reload());
    inittable();
    const double w = Kit::Screen::width();
    // Has to come before the next statement, which places one label by the right edge of another
    // in the header.
    buildHeader({ QStringLiteral("可用营收(元)："), w, 40, w, 40, 0 });
    // The used revenue stands 20 points right of the settled figure.
    mention_Lab->setFrame(QRectF(shop_clearing_Lab->frame().right() + 20, 2, w / 2 - 20, 36));
    // Not the method called above with the reload's result: the two names differ in the case of
    // one letter.
    GetdataFromNet();
    colourTopBar();
}

void RevenueView::inittable()
{
    RevenueTableiView = buildTable(221);
}

AccountStatementView::StatementRequest RevenueView::statementRequest() const
{
    return { 103, QStringLiteral("seller_get_earning") };
}

AccountStatementView::HeaderTexts RevenueView::headerTexts(const QVariantMap &data) const
{
    // There may be no seller record; the two figures taken from it are then null variants, which
    // yuan shows as "0.00".
    const auto seller = Singleton::shareInstance()->sellerInfo;
    const QVariant usable = seller ? seller->usableIncome : QVariant();
    const QVariant settled = seller ? seller->last_earn : QVariant();
    using namespace StatementRowRules;
    // Usable and settled come from the shared seller record, unsettled and used from the reply, so
    // the header mixes two sources.
    return { QStringLiteral("￥") + yuan(usable),
             QStringLiteral("未结算营收(元)：\n") + yuan(data.value(QStringLiteral("frozen_amount"))),
             QStringLiteral("已结算总营收(元)：\n") + yuan(settled),
             QStringLiteral("已使用营收(元)：\n") + yuan(data.value(QStringLiteral("used_amount"))) };
}

void RevenueView::fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath)
{
    if (const auto entry = statement.entryAt(indexPath.section, indexPath.row))
        cell->fillcellWithModel(*entry);
}

void RevenueView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Done before the check below, so a row that opens nothing does not stay selected either.
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto entry = statement.entryAt(indexPath.section, indexPath.row);
    // An entry without an order number has no order to open.
    if (!entry || entry->order_no.trimmed().isEmpty())
        return;
    OrderActions::openDetailByNumber(this, entry->order_no, true);
}
