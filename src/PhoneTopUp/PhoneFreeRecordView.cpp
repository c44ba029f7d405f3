/*
 * Lists the user's top-up orders page by page as cards and runs the two buttons on each card. The
 * constructor, the header, the footer and the "cancelOrder" notification all lead to getData(),
 * which asks for the page held in dataFrom1. Its reply fills dataMutArray, and a first-page reply
 * then lets createUI() put up either the table or the empty notice. The table callbacks and the
 * button handlers read dataMutArray by row number, so whoever changes the list has to reload or
 * rebuild the table with it.
 */
#include "PhoneTopUp/PhoneFreeRecordView.h"

#include "Common/ListLoadRules.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "PhoneTopUp/PhoneFreeRecordCell.h"
#include "PhoneTopUp/PhoneTopUpOrderRules.h"

namespace {

const QString recordCellId = QStringLiteral("cellID");

} // namespace

PhoneFreeRecordView::PhoneFreeRecordView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    actions = new OrderActions(this);
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("充值记录"));
    setIsBackBtn(true);
    // A cancel reloads from the first page: reloading a later page into the list would show its
    // records twice and the cancelled one as it was.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("cancelOrder"), [this](const Kit::Notification &) {
        dataFrom1 = 1;
        getData();
    });
    // Until this first reply comes back there is neither a table nor a notice below the title bar.
    getData();
}

void PhoneFreeRecordView::getData()
{
    // Both numbers are captured by value, because dataFrom1 and m_loadsSent may have moved on when
    // the reply arrives. If page 2 went out as load 2 and a cancel then sends page 1 as load 3,
    // reply 2 is counted in loadCount but dropped, since 2 is not 3.
    const int page = dataFrom1;
    const int load = ++m_loadsSent;
    auto *net = new X_Net(this);
    net->completion = [this, page, load](const QVariant &reply, bool, bool) {
        ++loadCount;
        // A reply of an older load (a page asked for before a reload) adds nothing.
        if (load != m_loadsSent)
            return;
        const QVariantMap map = reply.toMap();
        const bool answered = map.value(QStringLiteral("Code")).toString() == u"0000";
        if (answered) {
            // Only an answered first page replaces the list, so a failed reload keeps the rows
            // already there; later pages are added behind them.
            if (page == 1)
                dataMutArray.clear();
            const PhoneRecordModelList records = PhoneTopUpOrderRules::recordsFrom(map.value(QStringLiteral("Data")));
            dataMutArray.append(records);
            if (mainTableView)
                mainTableView->reloadData();
            // The raw "Data" decides whether more pages follow, not the parsed records: a page
            // whose elements were all left out by recordsFrom() does not end the paging.
            endRefreshing(map.value(QStringLiteral("Data")).toList().isEmpty());
        } else {
            // A failed load ends both controls too, so that the user can pull again.
            endRefreshing(false);
        }
        // Later pages keep the table, as a rebuild would throw away the user's scroll position.
        if (page == 1)
            createUI(answered);
    };
    net->RequestData(186, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orders") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("dataFrom"), page } });
}

void PhoneFreeRecordView::createUI(bool answered)
{
    // Both are QPointers, so deleting a null one does nothing and a deleted one reads as null from
    // here on. getData() and endRefreshing() rely on that, and at most one of the two exists at a
    // time.
    delete mainTableView;
    delete emptyView;
    const double W = frame().width();
    const double top = topImageView->frame().bottom();
    if (dataMutArray.isEmpty()) {
        emptyView = new Kit::View(QRectF(0, top, W, frame().height() - top), this);
        // The notice's own origin lies at `top`, so `top` is taken off again to put the picture a
        // third of the screen height below this view's upper edge.
        auto *image = new Kit::ImageView(QRectF((W - 100) / 2, Kit::Screen::height() / 3 - top, 100, 100), emptyView);
        image->setImageNamed(QStringLiteral("ico_list_none"));
        image->show();
        auto *text = new Kit::Label(QRectF(0, image->frame().bottom() + 20, W, 20), emptyView);
        text->setFont(Kit::systemFont(15));
        text->setTextColor(Qt::gray);
        text->setTextAlignment(Qt::AlignCenter);
        text->setText(ListLoadRules::emptyText(answered, QStringLiteral("暂时没有充值记录，赶快去充值吧!")));
        text->show();
        emptyView->show();
        return;
    }
    mainTableView = new Kit::TableView(QRectF(0, top, W, frame().height() - top), Kit::TableViewStyle::Plain, this);
    mainTableView->setBackgroundColor(QColor(240, 240, 240));
    mainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    // cellForRowAtIndexPath() dequeues by this identifier and casts without a check, so the class
    // registered here and the cast there must stay the same.
    mainTableView->registerClass<PhoneFreeRecordCell>(recordCellId);
    mainTableView->setDataSource(this);
    mainTableView->setDelegate(this);
    mainTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        dataFrom1 = 1;
        getData();
    }));
    mainTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        ++dataFrom1;
        getData();
    }));
    mainTableView->show();
}

void PhoneFreeRecordView::endRefreshing(bool noMoreData)
{
    // There is no table before the first rows arrive or while the empty notice is up.
    if (!mainTableView)
        return;
    if (auto *header = mainTableView->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
    if (auto *footer = mainTableView->refreshFooter()) {
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
}

int PhoneFreeRecordView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

Kit::TableViewCell *PhoneFreeRecordView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<PhoneFreeRecordCell *>(tableView->dequeueReusableCellWithIdentifier(recordCellId, indexPath));
    // The lambdas read cell->row at the tap: if it is 7 by then, order 7 is meant, whichever row
    // the cell was first handed out for.
    if (cell->row < 0) {
        // First hand-out: the buttons act on the row the cell was last filled for.
        cell->payButton->addTarget(this, [this, cell] { payButtonAction(cell->row); });
        cell->cancelButton->addTarget(this, [this, cell] { cancelButtonAction(cell->row); });
    }
    cell->fill(*dataMutArray.at(indexPath.row), indexPath.row);
    return cell;
}

double PhoneFreeRecordView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 230;
}

void PhoneFreeRecordView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataMutArray.size())
        return;
    auto *detail = new OrderDetailPhoneViewV2(Kit::Screen::bounds(), 1, dataMutArray.at(indexPath.row)->order_no);
    detail->present();
}

void PhoneFreeRecordView::payButtonAction(int row)
{
    if (row < 0 || row >= dataMutArray.size())
        return;
    const PhoneRecordModel &record = *dataMutArray.at(row);
    // The title decides the action, so a tap does what the button says: state 1 gives "去支付" and
    // opens the cashier, state 2 gives "再次购买". An order without a state has an empty title and the
    // tap does nothing.
    const QString title = PhoneTopUpOrderRules::buttonsFor(record.state).payTitle;
    if (title == u"去支付") {
        // Without a pay order there is nothing to pay.
        if (!record.zpay_orderid.isEmpty())
            actions->openCashier(record.zpay_orderid, record.order_no, 4);
    } else if (title == u"再次购买") {
        actions->buyAgain({}, true);
    }
}

void PhoneFreeRecordView::cancelButtonAction(int row)
{
    // The row is checked at the tap because a reload may have shortened the list since the cell
    // was filled.
    if (row < 0 || row >= dataMutArray.size())
        return;
    const QString payOrderId = dataMutArray.at(row)->zpay_orderid;
    // The record stays in the list here; it is the "cancelOrder" notification that brings a fresh
    // first page.
    if (!payOrderId.isEmpty())
        actions->askCancel(payOrderId);
}
