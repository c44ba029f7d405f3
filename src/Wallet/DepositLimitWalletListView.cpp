/*
 * Loads the gift account's movements by page and keeps them in SaveArr, from which m_lines serves
 * the table. The pull-down header restarts SaveArr and the footer steps it on; both yield the page
 * number that GetDataFromNetWithCid sends. The completion drops replies of an older generation,
 * stores the page, reloads the table and then ends the refresh controls.
 */
#include "Wallet/DepositLimitWalletListView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

namespace {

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
    // The completion uses DetailTableView without a null check, so the table has to be created in
    // the constructor, before control returns to the event loop.
    initTableView();
}

void DepositLimitWalletListView::initTableView()
{
    const double w = Kit::Screen::width();
    DetailTableView = new Kit::TableView(QRectF(0, 70, w, Kit::Screen::height() - 70), Kit::TableViewStyle::Grouped, this);
    m_lines.serve(DetailTableView);
    DetailTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    DetailTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    DetailTableView->show();
}

void DepositLimitWalletListView::refreshViewBeginRefreshing(bool fromTop)
{
    // reload and nextPage change SaveArr as well as giving the page, so the generation read inside
    // the call already belongs to this load.
    GetDataFromNetWithCid(fromTop ? SaveArr.reload() : SaveArr.nextPage());
}

void DepositLimitWalletListView::GetDataFromNetWithCid(int page)
{
    auto *net = new X_Net(this);
    const quint64 load = SaveArr.generation();
    net->completion = [this, load](const QVariant &data, bool succ, bool networkError) {
        // A next page still out when the list was pulled from the top belongs to the old list.
        if (!SaveArr.isCurrent(load))
            return;
        Kit::RefreshHeader *header = DetailTableView->refreshHeader();
        Kit::RefreshFooter *footer = DetailTableView->refreshFooter();
        // A network error leaves the footer ready for another try, whatever the page would have
        // held.
        if (networkError) {
            // Nothing shown goes; the page asked for is asked again by the next load.
            SaveArr.pageArrived({});
            header->endRefreshing();
            footer->endRefreshing();
            return;
        }
        // An answer that arrived but did not succeed counts as an empty page, unlike a network
        // error. A value of some other type also converts to an empty list, so neither case needs
        // its own branch.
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
