/*
 * Shows the seller's pocket-money entries in a table with month sections, loaded page by page.
 * Both refresh controls go through refreshViewBeginRefreshing, which moves the page counter in
 * statement and sends the request. The reply is read by PocketMoneyRules, handed to statement and
 * shown by reloading the table. Section and row counts come from the MonthSectionsSource base,
 * which reads the same statement as the headers and cells built here.
 */
#include "Wallet/MyCase_DoughListView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/PocketMoneyRules.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/WalletViews.h"

namespace {

const QString pocketCellId = QStringLiteral("cell");

} // namespace

MyCase_DoughListView::MyCase_DoughListView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , MonthSectionsSource(statement)
    , statement(PocketMoneyRules::monthKey, PocketMoneyRules::monthTitle)
{
    setBackgroundColor(Qt::white);
    auto *backButton = new Kit::Button(QRectF(0, 5, 44, 34));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);
    setTitleName(QStringLiteral("私房钱明细"));
    inittable();
    // The table has to exist before this request, since the reply handler reloads it.
    GetdataFromNet(statement.reload());
}

void MyCase_DoughListView::inittable()
{
    // The table starts 10 below the top bar and takes the height that is left: with a bar ending
    // at 64 it starts at 74 and is the screen height minus 74 high.
    const double top = topImageView->frame().bottom() + 10;
    RevenueTableiView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top));
    RevenueTableiView->setRowHeight(80);
    RevenueTableiView->registerClass<RevenueTableviewCellTableViewCell>(pocketCellId);
    RevenueTableiView->setDataSource(this);
    RevenueTableiView->setDelegate(this);
    RevenueTableiView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    RevenueTableiView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    addSubview(RevenueTableiView);
}

void MyCase_DoughListView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        GetdataFromNet(statement.reload());
        // reload() has already emptied the sections, so the table is reloaded without waiting for
        // the reply; otherwise it would go on showing rows that statement no longer holds.
        RevenueTableiView->reloadData();
    } else {
        // The counter goes up before the outcome is known: after page 3 this asks for 4, and an
        // empty reply sets it back to 3.
        GetdataFromNet(statement.nextPage());
    }
}

void MyCase_DoughListView::GetdataFromNet(int page)
{
    auto *net = new X_Net(this);
    // Read after reload() or nextPage() has run in the caller, so the request carries the number
    // of the load it belongs to.
    const quint64 load = statement.generation();
    // The check for an outdated load comes before pageArrived, so an old empty reply cannot lower
    // the page counter of the newer load.
    net->completion = [this, load](const QVariant &reply, bool, bool) {
        // A next page still out when the list was pulled from the top belongs to the old list.
        if (!statement.isCurrent(load))
            return;
        // A page without entries (the end, a failure) changes nothing shown and gives its number
        // back, so that the next load-more asks for the same page again instead of skipping it.
        const bool grew = statement.pageArrived(PocketMoneyRules::statementPage(reply));
        RevenueTableiView->reloadData();
        endRefreshing(!grew);
    };
    net->RequestData(152, { { QStringLiteral("user_type"), QStringLiteral("0") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("VirtualAction"), QStringLiteral("get_virtual_water_bill") },
                            { QStringLiteral("offset_id"), page } });
}

void MyCase_DoughListView::endRefreshing(bool noMoreData)
{
    WalletViews::endStatementRefreshing(RevenueTableiView, noMoreData);
}

void MyCase_DoughListView::ViewBack()
{
    back();
}

double MyCase_DoughListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Equal to the row height set in inittable; a change to one belongs in the other too.
    return 80;
}

double MyCase_DoughListView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 25;
}

double MyCase_DoughListView::heightForFooterInSection(Kit::TableView *, int)
{
    return 1;
}

QWidget *MyCase_DoughListView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const QStringList &titles = statement.sections().titles;
    // value() gives an empty title for a section past the end, where at() would be out of range.
    return WalletViews::monthHeader(titles.value(section), !titles.isEmpty());
}

Kit::TableViewCell *MyCase_DoughListView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast holds because inittable registers this cell class under the same identifier.
    auto *cell = static_cast<RevenueTableviewCellTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(pocketCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // entryAt gives null for an index outside the sections; the cell is still returned, only not
    // filled.
    if (const auto entry = statement.entryAt(indexPath.section, indexPath.row))
        cell->FillCellWithCaseModel(*entry);
    return cell;
}
