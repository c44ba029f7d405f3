/*
 * Loads withdrawal quota packs by page and shows them in month sections, with a button on a row to
 * receive its pack. Each load first moves LastData to a page, then GetDataFromNet sends that page
 * and the completion stores the reply, reloads the table and ends the refresh controls. LastData
 * is shared by the requests, the section source and the cells, and its generation ties a reply to
 * the list it was asked for. Receiving a pack goes through m_receiving and ends in a fresh load
 * from the top.
 */
#include "Wallet/DepositLimitView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/DepositLimitRules.h"
#include "Wallet/DepositLimitTableCell.h"
#include "Wallet/WalletViews.h"

namespace {

const QString limitCellId = QStringLiteral("cell");
const QColor limitPageGrey(240, 240, 240);

qint64 limitMonth(const DepositLimitModel &pack)
{
    return DepositLimitRules::monthNumber(pack);
}

// A reply without a message shows no toast rather than an empty one.
void toastMessage(const QVariantMap &reply)
{
    const QString message = reply.value(QStringLiteral("Message")).toString();
    if (!message.isEmpty())
        Kit::Toast::show(message);
}

} // namespace

// Bases are built before members, so MonthSectionsSource is handed LastData while it is not yet
// constructed; its constructor must not read from it.
DepositLimitView::DepositLimitView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , MonthSectionsSource(LastData)
    , LastData(limitMonth)
{
    setTitleName(QStringLiteral("提现额度包"));
    setIsBackBtn(true);
    CreatUI();
    // Must precede the request, which reads both the page number and the generation from LastData.
    LastData.reload();
    GetDataFromNet();
}

void DepositLimitView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, w, Kit::Screen::height() - top), Kit::TableViewStyle::Plain, this);
    TableView->setBackgroundColor(limitPageGrey);
    TableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    TableView->registerClass<DepositLimitTableCell>(limitCellId);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    TableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    TableView->show();
}

void DepositLimitView::refreshViewBeginRefreshing(bool fromTop)
{
    // The page is moved before the request goes out; in the other order the request would ask for
    // the former page again.
    if (fromTop)
        LastData.reload();
    else
        LastData.nextPage();
    GetDataFromNet();
}

void DepositLimitView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    // Taken when the request is sent and captured by value, so that the completion can compare it
    // with the generation at the time of the reply. A stale reply returns before it touches header
    // or footer, which leaves them to the newer load.
    const quint64 load = LastData.generation();
    net->completion = [this, load](const QVariant &reply, bool, bool) {
        // A next page still out when the list was pulled from the top belongs to the old list.
        if (!LastData.isCurrent(load))
            return;
        const QVariantMap map = reply.toMap();
        const QVariant data = map.value(QStringLiteral("Data"));
        Kit::RefreshHeader *header = TableView->refreshHeader();
        Kit::RefreshFooter *footer = TableView->refreshFooter();
        // A reply without a code reads as empty text and so counts as refused.
        const bool refused = map.value(QStringLiteral("Code")).toString() != u"0000";
        // Data that is no list is handled like a refusal, but without a toast. An empty list is a
        // valid page and goes on to the normal path below.
        if (refused || data.typeId() != QMetaType::QVariantList) {
            // Nothing shown goes; the page asked for is asked again by the next load.
            LastData.pageArrived({});
            if (refused)
                toastMessage(map);
            header->endRefreshing();
            // Ended without the no-more-data state, unlike an accepted page that brought nothing,
            // since a failed load says nothing about the end of the list.
            footer->endRefreshing();
            return;
        }
        DepositLimitModelList packs;
        for (const QVariant &row : data.toList()) {
            // A row that cannot be mapped is skipped, and the rest of the page still shows.
            if (auto pack = Kit::mapRecord<DepositLimitModel>(row))
                packs.append(pack);
        }
        // LastData takes the page before the table reloads, because the cells are filled from it.
        const bool came = LastData.pageArrived(packs);
        TableView->reloadData();
        header->endRefreshing();
        if (came)
            footer->endRefreshing();
        else
            footer->endRefreshingWithNoMoreData();
    };
    net->RequestData(126, { { QStringLiteral("ActivityAction"), QStringLiteral("get_limit") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("offset_id"), Offid() } });
}

void DepositLimitView::GetDepositLimit(const QVariant &lid)
{
    // One pack at a time until the mall answered: a second tap on the same pack would only bring
    // "already received" after the success.
    m_receiving.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &reply, bool, bool) {
            // Called before the code is looked at, so a refusal frees the action for the next tap
            // just as a success does.
            done();
            const QVariantMap map = reply.toMap();
            if (map.value(QStringLiteral("Code")).toString() != u"0000") {
                toastMessage(map);
                return;
            }
            // The pack shows its new state once the list is loaded again from the top.
            LastData.reload();
            TableView->reloadData();
            GetDataFromNet();
        };
        net->RequestData(126, { { QStringLiteral("ActivityAction"), QStringLiteral("receive_limit") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("lid"), lid } });
    });
}

double DepositLimitView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Has to match the cell's fixed layout, whose dividing line sits at y 59.
    return 60;
}

double DepositLimitView::heightForHeaderInSection(Kit::TableView *, int)
{
    // Has to match the height of the view built in viewForHeaderInSection, where a 20 point label
    // at y 5 leaves 5 points above and below.
    return 30;
}

double DepositLimitView::heightForFooterInSection(Kit::TableView *, int)
{
    return 0;
}

QWidget *DepositLimitView::viewForHeaderInSection(Kit::TableView *tableView, int section)
{
    auto *header = new Kit::View(QRectF(0, 0, Kit::Screen::width(), 30));
    header->setBackgroundColor(limitPageGrey);
    WalletViews::label(header, QRectF(10, 5, Kit::Screen::width() - 20, 20), titleForHeaderInSection(tableView, section),
                       12, QColor(116, 116, 116));
    return header;
}

Kit::TableViewCell *DepositLimitView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast relies on CreatUI registering DepositLimitTableCell under this same identifier.
    auto *cell = static_cast<DepositLimitTableCell *>(tableView->dequeueReusableCellWithIdentifier(limitCellId, indexPath));
    // Between a refresh's start and its reply a reused cell is not filled, and receives nothing.
    cell->fillWithModel(LastData.entryAt(indexPath.section, indexPath.row));
    cell->GetBlock = [this](const QVariant &lid) { GetDepositLimit(lid); };
    return cell;
}

bool DepositLimitView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The row itself has no tap action; the button in the cell does the receiving.
    return false;
}
