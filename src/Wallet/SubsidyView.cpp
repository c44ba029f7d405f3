/*
 * Supplies the subsidy-specific parts of a month-grouped account page. The constructor creates the
 * table before it asks for the first statement page, then builds the header and fits the table
 * into the space left below it. Replies later reach the header through headerTexts, and rows are
 * filled from the shared statement by section and row.
 */
#include "Wallet/SubsidyView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/StatementRowRules.h"

namespace {

QString subsidyMonthKey(const SubsidyInfo &info)
{
    return info.DateInt;
}

QString subsidyMonthTitle(const SubsidyInfo &info)
{
    return info.DateStr;
}

} // namespace

SubsidyView::SubsidyView(const QRectF &frame, qint64 showType)
    : MonthAccountView<SubsidyInfo>(frame, showType, subsidyMonthKey, subsidyMonthTitle)
{
    buildTopBar(QStringLiteral("补贴"));
    // The table must exist before the constructor moves it further down.
    initTable();
    GetDataFromNet(statement.reload());
    const double w = Kit::Screen::width();
    // Half the width, less a one-point gap and a margin of 20: 167 on a screen 375 wide.
    const double half = (w - 1) / 2 - 20;
    // The unsettled figure takes two lines of 12 points: 36 high (30 on the phone) so that
    // neither is cut, the list moving down by as much.
    buildHeader({ QStringLiteral("可用补贴："), half, 60, half, 36, w / 2 + 20 });
    // Read only once the header is built, since its height decides where the list starts. With a
    // header ending at 150 on a screen 667 high, the list starts at 151 and is 516 high.
    const double top = HeaderView->frame().bottom() + 1;
    SubsidyTable->setFrame(QRectF(0, top, w, Kit::Screen::height() - top));
    GetdataFromNet();
    colourTopBar();
}

void SubsidyView::initTable()
{
    SubsidyTable = buildTable(232);
}

AccountStatementView::StatementRequest SubsidyView::statementRequest() const
{
    return { 104, QStringLiteral("seller_get_detailcommi") };
}

AccountStatementView::HeaderTexts SubsidyView::headerTexts(const QVariantMap &data) const
{
    // Without a seller record the usable and settled figures are null variants and show as "0.00".
    const auto seller = Singleton::shareInstance()->sellerInfo;
    const QVariant usable = seller ? seller->usableCommission : QVariant();
    const QVariant settled = seller ? seller->last_commission : QVariant();
    using namespace StatementRowRules;
    // The order is usable, unsettled, settled, used; only the second and fourth are read from the
    // reply.
    return { QStringLiteral("￥") + yuan(usable),
             QStringLiteral("未结算补贴(元)：\n") + yuan(data.value(QStringLiteral("frozen_commission"))),
             QStringLiteral("已结算总补贴：\n") + yuan(settled),
             QStringLiteral("已使用补贴：\n") + yuan(data.value(QStringLiteral("used_commission"))) };
}

void SubsidyView::fillRow(RevenueTableviewCellTableViewCell *cell, const Kit::IndexPath &indexPath)
{
    // An index with no entry behind it leaves the cell untouched.
    if (const auto entry = statement.entryAt(indexPath.section, indexPath.row))
        cell->fillcellWithInfo(*entry);
}

void SubsidyView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
}
