/*
 * Lists the seller's commission records in one table, page by page. refreshViewBeginRefreshing
 * sets the page counter offset_id, and for a load from the top also a new m_generation, before
 * GetDataFromNet sends the request. The reply handler drops outdated replies, corrects the
 * counter, appends the mapped records to DataSource and reloads the table, which takes its rows
 * from that list.
 */
#include "Wallet/MyEarnMoneyListView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/MyEarnMoneyTableViewCell.h"

namespace {

const QString earnCellId = QStringLiteral("cell");

} // namespace

MyEarnMoneyListView::MyEarnMoneyListView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("提成明细"));
    // Comes before the first request, because the reply handler uses the table and its refresh
    // header and footer.
    CreatUI();
    offset_id = 1;
    GetDataFromNet(offset_id);
}

void MyEarnMoneyListView::CreatUI()
{
    const double w = Kit::Screen::width();
    TableView = new Kit::TableView(QRectF(0, 55, w, Kit::Screen::height() - 70), Kit::TableViewStyle::Plain, this);
    TableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    TableView->registerClass<MyEarnMoneyTableViewCell>(earnCellId);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    TableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    TableView->show();
}

void MyEarnMoneyListView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        DataSource.clear();
        offset_id = 1;
        // Makes replies still on their way outdated, so they cannot add old rows to the list just
        // cleared. Loading a further page leaves the number alone, as its rows belong to the same
        // list.
        ++m_generation;
    } else {
        ++offset_id;
    }
    GetDataFromNet(offset_id);
}

void MyEarnMoneyListView::GetDataFromNet(int page)
{
    auto *net = new X_Net(this);
    const quint64 generation = m_generation;
    // page is kept to compare it with offset_id: an empty page 4 sets the counter from 4 back to
    // 3, but only while 4 is still the page last asked for. Page 1 is left alone, so the counter
    // does not fall to 0.
    net->completion = [this, page, generation](const QVariant &reply, bool, bool) {
        // A next page still out when the list was pulled from the top belongs to the old list.
        if (generation != m_generation)
            return;
        Kit::RefreshHeader *header = TableView->refreshHeader();
        Kit::RefreshFooter *footer = TableView->refreshFooter();
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // A missing "Data" or one that is not a list counts as no rows.
        const QVariantList rows = data.typeId() == QMetaType::QVariantList ? data.toList() : QVariantList();
        // A page that brought no rows (a failure, the end) is asked again by the next load,
        // not skipped.
        if (rows.isEmpty() && page > 1 && offset_id == page)
            --offset_id;
        // An empty reply, or one that is not a map, is no sign of the end: the footer is ended
        // without the no-more-data state, so the page can be asked for again.
        if (reply.toMap().isEmpty()) {
            footer->endRefreshing();
            header->endRefreshing();
            return;
        }
        // A reply with content but no rows is taken as the end of the list.
        if (rows.isEmpty()) {
            footer->endRefreshingWithNoMoreData();
            header->endRefreshing();
            return;
        }
        // A row that gives no record is left out, so DataSource holds no null entries;
        // cellForRowAtIndexPath relies on this when it dereferences them.
        for (const QVariant &row : rows) {
            if (auto model = Kit::mapRecord<MyEarnMoneyModel>(row))
                DataSource.append(model);
        }
        TableView->reloadData();
        footer->endRefreshing();
        header->endRefreshing();
    };
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("get_commission_detail") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("offset_id"), page } });
}

int MyEarnMoneyListView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double MyEarnMoneyListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 180;
}

Kit::TableViewCell *MyEarnMoneyListView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                               const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MyEarnMoneyTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(earnCellId, indexPath));
    // After a pull from the top DataSource is empty until the reply comes, while the table may
    // still ask for a row it counted before; the check keeps at() within range.
    if (indexPath.row >= 0 && indexPath.row < DataSource.size()) {
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::None);
        cell->FillCellWithModel(*DataSource.at(indexPath.row));
    }
    return cell;
}
