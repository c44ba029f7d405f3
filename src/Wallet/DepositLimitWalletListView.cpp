#include "Wallet/DepositLimitWalletListView.h"

#include "Activities/PlayEarn/RedDetailTableViewCell.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

namespace {

const QString givingCellId = QStringLiteral("cell");

qint64 givingMonth(const RedDetailInfo &line)
{
    return line.month;
}

} // namespace

DepositLimitWalletListView::DepositLimitWalletListView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , SaveArr(givingMonth)
{
    setTitleName(QStringLiteral("历史记录"));
    setIsBackBtn(true);
    // The first page is asked for before the list exists; its reply comes later.
    GetDataFromNetWithCid(SaveArr.reload());
    initTableView();
}

void DepositLimitWalletListView::initTableView()
{
    const double w = Kit::Screen::width();
    DetailTableView = new Kit::TableView(QRectF(0, 70, w, Kit::Screen::height() - 70), Kit::TableViewStyle::Grouped, this);
    DetailTableView->registerClass<RedDetailTableViewCell>(givingCellId);
    DetailTableView->setDataSource(this);
    DetailTableView->setDelegate(this);
    DetailTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    DetailTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    DetailTableView->show();
}

void DepositLimitWalletListView::refreshViewBeginRefreshing(bool fromTop)
{
    GetDataFromNetWithCid(fromTop ? SaveArr.reload() : SaveArr.nextPage());
}

void DepositLimitWalletListView::GetDataFromNetWithCid(int page)
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool networkError) {
        Kit::RefreshHeader *header = DetailTableView->refreshHeader();
        Kit::RefreshFooter *footer = DetailTableView->refreshFooter();
        if (networkError) {
            // Nothing shown goes; the page asked for is asked again by the next load.
            SaveArr.pageArrived({});
            header->endRefreshing();
            footer->endRefreshing();
            return;
        }
        const bool came = SaveArr.pageArrived(succ ? data.value<RedDetailInfoList>() : RedDetailInfoList());
        DetailTableView->reloadData();
        header->endRefreshing();
        if (came)
            footer->endRefreshing();
        else
            footer->endRefreshingWithNoMoreData();
    };
    net->RequestData(113, { { QStringLiteral("ActivityAction"), QStringLiteral("get_giving_water") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("offset_id"), page } });
}

int DepositLimitWalletListView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(SaveArr.sectionCount());
}

int DepositLimitWalletListView::numberOfRowsInSection(Kit::TableView *, int section)
{
    const auto &groups = SaveArr.sections().groups;
    return section >= 0 && section < groups.size() ? int(groups.at(section).size()) : 0;
}

QString DepositLimitWalletListView::titleForHeaderInSection(Kit::TableView *, int section)
{
    return SaveArr.sections().titles.value(section);
}

double DepositLimitWalletListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}

double DepositLimitWalletListView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

Kit::TableViewCell *DepositLimitWalletListView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                      const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<RedDetailTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(givingCellId, indexPath));
    if (const auto line = SaveArr.entryAt(indexPath.section, indexPath.row))
        cell->fillwithmodel(*line);
    return cell;
}

void DepositLimitWalletListView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
