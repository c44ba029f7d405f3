/*
 * Shows a customer's header above a paged list of orders and keeps the two in step with edits and
 * reloads. Opening, notifications and pull gestures all go through sendRequest, each with a ticket
 * from data that says which page is wanted. When the reply comes, data.take judges it against the
 * ticket and either drops it, reports a failure or updates the rows the table reads. Tapping the
 * header opens the remark editor, and tapping an order opens its detail page.
 */
#include "Shop/Setup/CustomDetailView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderRemarkView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "Shop/Setup/CustomerRules.h"
#include "Shop/Setup/PagedRefresh.h"

namespace {

const QString orderCellId = QStringLiteral("CustomManageView");

} // namespace

CustomDetailView::CustomDetailView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    info = data.value(2).value<std::shared_ptr<CustomInfo>>();
    // An empty record stands in when element 2 is missing or of another type, because the header,
    // the request and the remark editor dereference info unchecked.
    if (!info)
        info = std::make_shared<CustomInfo>();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("客户详情"));
    setIsBackBtn(true);
    buildHeader(W);

    // buildHeader must have run, as the table starts 3 pt below the header and takes the rest of
    // the screen.
    const double top = headerView->frame().bottom() + 3;
    CDTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    CDTableView->setShowsVerticalScrollIndicator(false);
    CDTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    CDTableView->registerClass<OrderManagerViewCell>(orderCellId);
    CDTableView->setDataSource(this);
    CDTableView->setDelegate(this);
    CDTableView->show();

    // Both notifications lead to a silent reload from the first page; passing this as observer
    // ties the subscription to the page.
    for (const QString &name : { QStringLiteral("cancelOrder"), QStringLiteral("completeOrde") })
        Kit::NotificationCenter::defaultCenter().addObserver(
            this, name, [this](const Kit::Notification &) { loadAndRefreshData(); });
    // The constructor parameter data hides the member of the same name, so this-> is needed to
    // reach the paged rows.
    sendRequest(this->data.reload(), Load::Opening);
}

// The positions are fixed within the 180 pt header: avatar and names lie above the line at 95,
// contact text runs from 100 to 145 and the summary fills 150 to 180. A taller part means moving
// those below it and raising the total.
void CustomDetailView::buildHeader(double W)
{
    headerView = new Kit::Control(QRectF(0, topImageView->frame().bottom(), W, 180), this);
    headerView->setBackgroundColor(QColor(245, 245, 245));
    headerView->addTarget(this, [this] { ClickedSetup(); });
    headerView->show();

    avatarView = new Kit::ImageView(QRectF(20, 20, 60, 60));
    avatarView->setCornerRadius(30);
    avatarView->setClipsToBounds(true);
    const QString avatar = CustomerRules::avatarUrl(*info);
    if (!avatar.isEmpty())
        avatarView->setImageWithURL(QUrl(avatar), QStringLiteral("xx_defult"));
    headerView->addSubview(avatarView);

    nameLabel = new Kit::Label(QRectF(90, 20, 150, 20));
    nameLabel->setFont(Kit::systemFont(16));
    nameLabel->setTextColor(Qt::black);
    nameLabel->setText(info->username);
    headerView->addSubview(nameLabel);

    remarkLabel = new Kit::Label(QRectF(90, 45, W - 100, 20));
    remarkLabel->setFont(Kit::systemFont(14));
    remarkLabel->setTextColor(QColor(128, 128, 128));
    remarkLabel->setText(CustomerRules::remarkText(info->note));
    headerView->addSubview(remarkLabel);

    auto *separator = new Kit::View(QRectF(0, 95, W, 1));
    separator->setBackgroundColor(QColor(220, 220, 220));
    headerView->addSubview(separator);

    contactLabel = new Kit::Label(QRectF(20, 100, W - 40, 45));
    contactLabel->setFont(Kit::systemFont(14));
    contactLabel->setTextColor(QColor(128, 128, 128));
    // Zero lifts the line limit, so phone and address can wrap within the 45 pt height.
    contactLabel->setNumberOfLines(0);
    contactLabel->setText(CustomerRules::contactText(*info));
    headerView->addSubview(contactLabel);

    summaryLabel = new Kit::Label(QRectF(0, 150, W, 30));
    summaryLabel->setFont(Kit::systemFont(14));
    summaryLabel->setTextColor(QColor(128, 128, 128));
    summaryLabel->setBackgroundColor(QColor(255, 244, 236));
    summaryLabel->setTextAlignment(Qt::AlignCenter);
    summaryLabel->setText(CustomerRules::summaryText(*info));
    headerView->addSubview(summaryLabel);
}

// ---- Loading ----

void CustomDetailView::loadAndRefreshData()
{
    // Uses Load::Reload, which leaves the pull controls alone since no gesture started this load.
    sendRequest(data.reload(), Load::Reload);
}

void CustomDetailView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        // A reload lets the list ask for further pages again.
        PagedRefresh::resetNoMoreData(CDTableView);
        sendRequest(data.reload(), Load::PullDown);
    } else {
        sendRequest(data.loadMore(), Load::NextPage);
    }
}

// load records what started the request and decides how the reply ends: Opening adds the pull
// controls, while PullDown and NextPage have a running indicator to stop. The ticket travels with
// the completion so that an answer overtaken by a newer reload can be recognised.
void CustomDetailView::sendRequest(const Rows::Ticket &ticket, Load load)
{
    auto *net = new CodeAwareNet(this);
    net->showLoading = false;
    net->completion = [this, net, ticket, load](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        // The verdict goes in with the orders, so an empty list from a failed request is not
        // mistaken for the end of the data.
        const auto outcome = data.take(ticket, verdict, reply.value<OrderInfoList>());
        if (outcome == Rows::Outcome::Stale)
            return; // a load made before the latest reload
        if (load == Load::Opening)
            installPullControls(); // after a failure too, so that a pull-down can try again
        if (outcome == Rows::Outcome::Failed) {
            // A failure is no empty answer: the orders shown stay, and a next page ends the list.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            PagedRefresh::end(CDTableView, load == Load::NextPage);
            return;
        }
        CDTableView->reloadData();
        // An opening or notification load has no pull indicator to end. For the other two, NoMore
        // tells the list that the last page has been reached.
        if (load == Load::PullDown || load == Load::NextPage)
            PagedRefresh::end(CDTableView, outcome == Rows::Outcome::NoMore);
    };
    net->RequestData(14, { { QStringLiteral("orderAction"), QStringLiteral("search_order_user") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("user_id"), info->customId },
                           { QStringLiteral("dataFrom"), ticket.page },
                           { QStringLiteral("dataLength"), Rows::pageSize } });
}

// Only the first call has an effect, as an existing header means both controls are in place.
void CustomDetailView::installPullControls()
{
    if (CDTableView->refreshHeader())
        return;
    CDTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    CDTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
}

// ---- The remark ----

void CustomDetailView::ClickedSetup()
{
    auto *editor = new OrderRemarkView(Kit::Screen::bounds(), QStringLiteral("客户备注"));
    editor->setUser_ID(info->customId);
    editor->setRemark(info->note);
    // The editor may answer after this page has been destroyed, so the callback holds it weakly.
    QPointer<CustomDetailView> self(this);
    editor->callback = [self](const QVariant &text) {
        if (!self)
            return;
        // The saved remark is the customer's from now on, so the editor opens with it again.
        self->info->note = text.toString();
        self->remarkLabel->setText(text.toString());
    };
    editor->present(this);
}

// ---- The orders ----

int CustomDetailView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(data.rows.size());
}

Kit::TableViewCell *CustomDetailView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                            const Kit::IndexPath &indexPath)
{
    // The result is used without a null check, which relies on the constructor having registered
    // the cell class under orderCellId.
    auto *cell = static_cast<OrderManagerViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(orderCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->delegate = this;
    cell->fill(data.rows.value(indexPath.row));
    return cell;
}

double CustomDetailView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 150;
}

void CustomDetailView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // value() gives a null order when the row no longer exists, for instance after a reload
    // shortened the list, and the tap is then ignored.
    const auto order = data.rows.value(indexPath.row);
    if (!order)
        return;
    // Type 2 has its own detail page, which takes just the order number; other types share a page
    // that is also given the type.
    if (order->type.toInt() == 2)
        ShareView::open<OrderDetailPhoneViewV2>(Kit::Screen::bounds(), qint64(1), order->order_no);
    else
        ShareView::open<OrderDetailViewV2>(Kit::Screen::bounds(), qint64(1), order->order_no, order->type);
}
