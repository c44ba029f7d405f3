/*
 * Shows the seller's records in a table that loads page by page. Pull-down and pull-up both go
 * through refreshViewBeginRefreshing, which takes a Load from the paging and hands it to
 * getTableViewData; the reply then replaces or extends dataMutArray and reloads the table. The
 * data source methods read only that list, and a tapped row opens the receivers of its record.
 */
#include "Activities/PlayEarn/RedRecordView.h"

#include "Activities/PlayEarn/RedReceiveDetailsView.h"
#include "Activities/PlayEarn/RedRecordTableViewCell.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

namespace {

const QString redRecordCellId = QStringLiteral("cell");

} // namespace

RedRecordView::RedRecordView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("发放记录"));
    setIsBackBtn(true);
    // The first page is asked before the table exists, so the reply handler checks tableView
    // before it touches anything.
    getTableViewData(paging.refresh());
    const double top = topImageView->frame().bottom();
    tableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), Kit::TableViewStyle::Plain, this);
    tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(QColor(240, 240, 240));
    tableView->registerClass<RedRecordTableViewCell>(redRecordCellId);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    tableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    tableView->show();
}

void RedRecordView::refreshViewBeginRefreshing(bool fromTop)
{
    // An empty page has put the footer in its no-more-data state; a new start at page 1 has to
    // lift it, or pull-ups would stay off.
    if (fromTop)
        tableView->refreshFooter()->resetNoMoreData();
    getTableViewData(fromTop ? paging.refresh() : paging.more());
}

// The load is captured by value, so the reply is judged by the page it was asked for and not by
// where the counter stands when it arrives. A stale reply leaves both refresh controls alone; the
// current one ends them.
void RedRecordView::getTableViewData(const RedRecordRules::Paging::Load &load)
{
    auto *net = new X_Net(this);
    net->completion = [this, load](const QVariant &data, bool, bool) {
        // A page asked before the latest pull-down would append old records after the new page 1.
        if (!paging.isCurrent(load) || !tableView)
            return;
        const QVariantMap reply = data.toMap();
        if (load.page == 1)
            dataMutArray.clear();
        if (reply.value(QStringLiteral("Code")).toString() == u"0000") {
            const QVariantList records = reply.value(QStringLiteral("Data")).toList();
            for (const QVariant &record : records) {
                if (record.typeId() == QMetaType::QVariantMap)
                    dataMutArray.append(RedRecordModel::fromMap(record.toMap()));
            }
            // Only an empty page marks the end, a short one does not: 23 records come as 10, 10
            // and 3, and the fourth request finds nothing.
            if (records.isEmpty())
                tableView->refreshFooter()->endRefreshingWithNoMoreData();
            else
                tableView->refreshFooter()->endRefreshing();
        } else {
            // The failed page is asked again by the next pull-up instead of being skipped.
            paging.failed(load);
            tableView->refreshFooter()->endRefreshing();
        }
        // Runs after a failure too, because page 1 has already emptied the list and the table must
        // not keep the old row count.
        tableView->reloadData();
        tableView->refreshHeader()->endRefreshing();
    };
    net->RequestData(179, { { QStringLiteral("RedCompetitionAction"), QStringLiteral("get_share_detail_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("page"), QString::number(load.page) },
                            { QStringLiteral("count"), QStringLiteral("10") } });
}

int RedRecordView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

Kit::TableViewCell *RedRecordView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // The cast relies on the constructor having registered RedRecordTableViewCell under this same
    // identifier.
    auto *cell = static_cast<RedRecordTableViewCell *>(table->dequeueReusableCellWithIdentifier(redRecordCellId, indexPath));
    if (indexPath.row >= 0 && indexPath.row < dataMutArray.size() && dataMutArray.at(indexPath.row))
        cell->fill(*dataMutArray.at(indexPath.row));
    return cell;
}

double RedRecordView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The card's 90 plus the gap of 10 above it.
    return 100;
}

void RedRecordView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataMutArray.size() || !dataMutArray.at(indexPath.row))
        return;
    auto *details = new RedReceiveDetailsView(Kit::Screen::bounds(), qint64(1), dataMutArray.at(indexPath.row)->share_id);
    details->present(this);
}
