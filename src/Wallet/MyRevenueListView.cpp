/*
 * Shows two paged statements in a single table, with the field type deciding which one the table
 * callbacks read. Choosing a tab, pulling down and loading more all end in ask(), which raises a
 * generation number and sends the request for the current tab. The completion drops itself if the
 * generation has moved on; otherwise it hands the page to its statement, reloads the table and
 * ends the refreshing. New requests should therefore go through ask(), since calling a request
 * method directly leaves earlier replies valid.
 */
#include "Wallet/MyRevenueListView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/WalletViews.h"

namespace {

const QString flowCellId = QStringLiteral("cell");

// Passed to the revenue statement in the constructor as the function that gives an entry's month.
qint64 revenueMonth(const RevenueInfo &info)
{
    return info.datetype;
}

qint64 subsidyMonth(const SubsidyInfo &info)
{
    return info.datetype;
}

} // namespace

MyRevenueListView::MyRevenueListView(const QRectF &frame, int type)
    : ShareView(frame, 1)
    , type(type)
    , revenue(revenueMonth)
    , subsidy(subsidyMonth)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("收支明细"));
    // Has to come first: the lines below use the segment and the table without a null check.
    inittable();
    // Choosing in code runs no action: the opening tab is started here.
    segment->setSelectedSegmentIndex(type);
    chooseTab(type);
}

void MyRevenueListView::inittable()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // The order of the titles fixes the meaning of type: 0 is revenue, 1 is subsidy.
    segment = new Kit::SegmentedControl(QRectF(0, 60, w, 40), { QStringLiteral("营收"), QStringLiteral("补贴") });
    connect(segment, &Kit::SegmentedControl::valueChanged, this, &MyRevenueListView::chooseTab);
    addSubview(segment);
    // The table starts at 60 + 40 + 10 = 110, so a height of h - 120 leaves 10 free at the bottom.
    RevenueTableiView = new Kit::TableView(QRectF(0, segment->frame().bottom() + 10, w, h - 120));
    RevenueTableiView->setRowHeight(80);
    RevenueTableiView->registerClass<RevenueTableviewCellTableViewCell>(flowCellId);
    RevenueTableiView->setDataSource(this);
    RevenueTableiView->setDelegate(this);
    RevenueTableiView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    RevenueTableiView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    addSubview(RevenueTableiView);
}

void MyRevenueListView::chooseTab(int index)
{
    type = index;
    if (index != 0 && index != 1)
        return;
    // Both statements restart, not just the chosen one, so going back to a tab loads it from page
    // 1 again.
    revenue.reload();
    subsidy.reload();
    // Both tabs share one footer. If the other tab had reached its end, this one could not load
    // more without the reset.
    if (auto *footer = RevenueTableiView->refreshFooter())
        footer->resetNoMoreData();
    // The callbacks already read the new tab's statement, so the table must fetch its counts again
    // now rather than when the reply comes.
    RevenueTableiView->reloadData();
    ask(1);
}

void MyRevenueListView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        // The argument is evaluated first, so the statement has restarted before the table is
        // reloaded.
        ask(type == 1 ? subsidy.reload() : revenue.reload());
        RevenueTableiView->reloadData();
    } else {
        ask(type == 1 ? subsidy.nextPage() : revenue.nextPage());
    }
}

void MyRevenueListView::ask(int page)
{
    // Raised before the request copies it, which outdates every earlier request, those of the same
    // tab included. If a load-more went out as 4 and a pull-down follows as 5, the late reply 4 is
    // ignored.
    ++m_generation;
    if (type == 1)
        GetBTData(page);
    else
        GetYSDataFromNet(page);
}

void MyRevenueListView::GetYSDataFromNet(int page)
{
    auto *net = new X_Net(this);
    const int generation = m_generation;
    // The generation is captured by value, while m_generation is read when the reply arrives; that
    // difference is the whole check.
    net->completion = [this, generation](const QVariant &data, bool succ, bool) {
        if (generation != m_generation)
            return;
        // A page without entries (the end, a failure) leaves the sections and gives its number
        // back, so that the next load-more asks for it again instead of skipping it.
        const bool grew = revenue.pageArrived(succ ? data.value<QList<std::shared_ptr<RevenueInfo>>>()
                                                   : QList<std::shared_ptr<RevenueInfo>>());
        RevenueTableiView->reloadData();
        WalletViews::endStatementRefreshing(RevenueTableiView, !grew);
    };
    net->RequestData(103, { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_earning") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("offset_id"), page } });
}

void MyRevenueListView::GetBTData(int page)
{
    auto *net = new X_Net(this);
    const int generation = m_generation;
    net->completion = [this, generation](const QVariant &data, bool succ, bool) {
        if (generation != m_generation)
            return;
        // QVariant::value() returns an empty list if the reply holds another type, so a mismatch
        // looks like a page without entries, not like an error.
        const bool grew = subsidy.pageArrived(succ ? data.value<QList<std::shared_ptr<SubsidyInfo>>>()
                                                   : QList<std::shared_ptr<SubsidyInfo>>());
        RevenueTableiView->reloadData();
        WalletViews::endStatementRefreshing(RevenueTableiView, !grew);
    };
    net->RequestData(104, { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_detailcommi") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("offset_id"), page } });
}

QStringList MyRevenueListView::titles() const
{
    // Anything but 1 means revenue, the same rule ask() and the other callbacks follow. If they
    // differed, titles, counts and cells would come from different statements.
    return type == 1 ? subsidy.sections().titles : revenue.sections().titles;
}

int MyRevenueListView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(titles().size());
}

int MyRevenueListView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return type == 1 ? subsidy.rowCount(section) : revenue.rowCount(section);
}

QString MyRevenueListView::titleForHeaderInSection(Kit::TableView *, int section)
{
    return titles().value(section);
}

double MyRevenueListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Repeats the row height set in inittable(); change both together.
    return 80;
}

double MyRevenueListView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 25;
}

double MyRevenueListView::heightForFooterInSection(Kit::TableView *, int)
{
    return 1;
}

QWidget *MyRevenueListView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const QStringList shown = titles();
    // value() yields an empty title for a section past the end, and the flag tells the helper
    // whether there are months at all.
    return WalletViews::monthHeader(shown.value(section), !shown.isEmpty());
}

Kit::TableViewCell *MyRevenueListView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast relies on inittable() registering exactly this class under flowCellId.
    auto *cell = static_cast<RevenueTableviewCellTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(flowCellId, indexPath));
    if (type == 1) {
        // Set in both branches because cells are reused across tabs: a former revenue cell would
        // otherwise keep its arrow on a subsidy row.
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::None);
        if (const auto entry = subsidy.entryAt(indexPath.section, indexPath.row))
            cell->fillcellWithInfo(*entry);
    } else {
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        if (const auto entry = revenue.entryAt(indexPath.section, indexPath.row))
            cell->fillcellWithModel(*entry);
    }
    return cell;
}

void MyRevenueListView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Done before the returns below, so a tapped row loses its highlight even when it opens
    // nothing.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (type != 0)
        return;
    const auto entry = revenue.entryAt(indexPath.section, indexPath.row);
    // An entry without an order number has no order to open.
    if (!entry || entry->order_no.trimmed().isEmpty())
        return;
    OrderActions::openDetailByNumber(this, entry->order_no);
}
