/*
 * Shows a seller's orders as a sectioned table under a strip of state tabs and a drop-down title
 * menu, and fills it page by page. Tab taps, the closed-orders menu row, three notifications and
 * the refresh controls lead to sendRequest, which reads the shared member state, so state has to
 * be set before a load starts. OrderListData gives each load a ticket and judges the reply by it,
 * so a late answer to an older request is dropped. The table callbacks read the loaded orders
 * through orderAt, where the section number is the index of the order.
 */
#include "Orders/OrderManageView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Orders/MyDrawView.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderListCellV2.h"
#include "Orders/OrderSearchView.h"
#include "Orders/OrderSectionViews.h"
#include "Orders/OrderStateTable.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"

namespace {

const QColor orderManageGrey(240, 240, 240);
const QColor orderManageLine(221, 221, 221);
// createUI registers the cell class under this id and cellForRowAtIndexPath dequeues with it, so
// both have to use the same constant.
const QString orderManageCellId = QStringLiteral("OrderManageView");
const QString orderManageNone = QStringLiteral("暂时没有订单记录，赶快去逛逛吧!");

Kit::Label *orderManageLabel(const QRectF &frame, QWidget *parent, const QString &text, double size,
                             const QColor &color = Qt::black)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setText(text);
    label->show();
    return label;
}

Kit::View *orderManageLineView(const QRectF &frame, QWidget *parent,
                               const QColor &color = orderManageLine)
{
    auto *line = new Kit::View(frame, parent);
    line->setBackgroundColor(color);
    line->show();
    return line;
}

} // namespace

// OrderState keeps the opening value, while state follows later tab and menu choices. btnNameArray
// must be filled before createUI, which makes one button per entry. This constructor sends no
// request itself; the list stays empty until loadAndRefreshData runs.
OrderManageView::OrderManageView(const QRectF &frame, qint64 showType, int orderState)
    : ShareView(frame, showType)
    , OrderState(orderState)
    , state(orderState)
{
    actions = new OrderActions(this);
    btnNameArray = { { QStringLiteral("全部"), 0 },
                     { QStringLiteral("待支付"), 1 },
                     { QStringLiteral("待发货"), 2 },
                     { QStringLiteral("待收货"), 3 },
                     { QStringLiteral("已完成"), 4 } };
    createUI();
    auto &center = Kit::NotificationCenter::defaultCenter();
    // Each of these notifications reloads the first page of whatever state is showing when it
    // arrives, because state is read when the request is built and not when the observer is added.
    for (const QString &name : { QStringLiteral("cancelOrder"), QStringLiteral("completeOrde"),
                                 QStringLiteral("RefreshOrderView") })
        center.addObserver(this, name, [this](const Kit::Notification &) { loadAndRefreshData(); });
}

// Each block takes its top from the bottom edge of the one built before it, so the building order
// matters: a line of 1 and a strip of 38 put the table 39 below the top bar.
void OrderManageView::createUI()
{
    const double W = frame().width();
    const double H = frame().height();

    titleNameLabel = orderManageLabel(QRectF(50, 10, W - 100, 20), topImageView,
                                      QStringLiteral("我的订单"), 17);
    titleNameLabel->setTextAlignment(Qt::AlignCenter);
    drawView = new MyDrawView(QRectF(W / 2 + 42, 18, 10, 10), topImageView);
    drawView->show();
    // This tap area spans 50 to W - 50 and so covers the place of serviceButton (W - 80 to W -
    // 55). That button still gets its own taps because it is created later, and Qt stacks later
    // siblings on top.
    auto *titleTap = new Kit::Control(QRectF(50, 5, W - 100, 30), topImageView);
    titleTap->addTarget(this, [this] { titleTapAction(); });
    titleTap->show();

    backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { back(); });
    backButton->show();
    searchButton = new Kit::Button(QRectF(W - 50, 0, 44, 35), topImageView);
    searchButton->setImage(QStringLiteral("ico_search"));
    searchButton->setTag(240);
    searchButton->addTarget(this, [this] { Select(); });
    searchButton->show();
    serviceButton = new Kit::Button(QRectF(W - 80, 5, 25, 25), topImageView);
    serviceButton->setBackgroundImage(QStringLiteral("order_manager_title_customer"));
    serviceButton->setTag(250);
    serviceButton->addTarget(this, [this] { GoKeFu(); });
    serviceButton->show();

    const double lineTop = topImageView->frame().bottom();
    orderManageLineView(QRectF(0, lineTop, W, 1), this);
    // The width is cut to a whole number: a page 414 wide gives 82 per tab and 410 for all five.
    // The underline and the content size use the same value, so they stay aligned with the
    // buttons.
    Btn_width = int(W / 5);
    BtnScrollView = new Kit::ScrollView(QRectF(0, lineTop + 1, W, 38), this);
    BtnScrollView->setBackgroundColor(Qt::white);
    BtnScrollView->setShowsHorizontalScrollIndicator(false);
    BtnScrollView->setShowsVerticalScrollIndicator(false);
    for (int i = 0; i < btnNameArray.size(); ++i) {
        auto *button = new Kit::Button(QRectF(Btn_width * i, 0, Btn_width, 30), BtnScrollView);
        button->setTitle(btnNameArray[i].Name);
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(i == state ? Qt::red : Qt::black);
        // The tags run from 241 to 245 and BtnClick turns them back into an index. The search and
        // service buttons use 240 and 250, which lie outside that range.
        button->setTag(241 + i);
        button->addTarget(this, [this, button] { BtnClick(button); });
        button->show();
        btnArray.append(button);
    }
    BtnScrollView->setContentSize(QSizeF(Btn_width * btnNameArray.size(), 37));
    // The clamp keeps the underline inside the strip when state is not one of the five tab
    // indexes.
    hView = new Kit::View(QRectF(Btn_width * std::clamp(state, 0, 4), 35, Btn_width, 2),
                          BtnScrollView);
    hView->setBackgroundColor(Qt::red);
    hView->show();
    BtnScrollView->show();

    const double top = BtnScrollView->frame().bottom();
    OMTableView
        = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Grouped, this);
    OMTableView->setBackgroundColor(orderManageGrey);
    OMTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    OMTableView->setShowsVerticalScrollIndicator(false);
    OMTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    OMTableView->registerClass<OrderListCellV2>(orderManageCellId);
    OMTableView->setDataSource(this);
    OMTableView->setDelegate(this);
    OMTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    OMTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
    OMTableView->show();
}

// Sections come from table callbacks and from button tags, so the range is checked here once for
// all callers. With three orders, 0 to 2 give an order while -1 and 3 give null. The returned
// shared pointer keeps the order alive for the caller even if the list is replaced meanwhile.
std::shared_ptr<OrderInfo> OrderManageView::orderAt(int section) const
{
    return section >= 0 && section < data.dataArray.size() ? data.dataArray.at(section) : nullptr;
}

// The footer's "no more data" mark belongs to the former list and has to be cleared, or it would
// carry over to the new one. The empty panel goes before the request, so it does not cover the
// page while the answer is on its way.
void OrderManageView::loadAndRefreshData()
{
    removeEmptyView();
    if (auto *footer = OMTableView->refreshFooter())
        footer->resetNoMoreData();
    sendRequest(data.reload(), true);
}

void OrderManageView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        if (auto *footer = OMTableView->refreshFooter())
            footer->resetNoMoreData();
        sendRequest(data.reload(), false);
    } else {
        sendRequest(data.loadMore(), false);
    }
}

void OrderManageView::sendRequest(const OrderListData::Ticket &ticket, bool showLoading)
{
    // Only a pull-down has neither the loading flag nor an appending ticket. The value is kept for
    // the completion, where a successful but empty reply to a pull-down does not put up the empty
    // panel.
    const bool pullDown = !showLoading && !ticket.append;
    auto *net = new CodeAwareNet(this);
    net->showLoading = showLoading;
    net->completion = [this, net, ticket, pullDown](const QVariant &reply, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // A failed load is no empty list: what is shown stays, and the page says why.
            if (!data.isCurrent(ticket))
                return;
            // Passing false leaves the footer able to ask again, since a failed load does not
            // prove that the list has ended.
            endRefreshing(false);
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            // Nothing shown yet: the empty state says why, never "no orders".
            if (!ticket.append && data.dataArray.isEmpty())
                showEmptyView(ListLoadRules::emptyText(verdict.answered, orderManageNone));
            return;
        }
        // A reply of any other type leaves this list empty, and receive then treats it as a page
        // without orders.
        OrderInfoList orders;
        if (reply.metaType() == QMetaType::fromType<OrderInfoList>())
            orders = reply.value<OrderInfoList>();
        // receive has to run before reloadData, because the table callbacks read the orders from
        // data. A stale reply leaves at once and touches neither the table nor the refresh
        // controls; those are left for the reply that is still current.
        const OrderListData::Outcome outcome = data.receive(ticket, orders);
        if (outcome == OrderListData::Outcome::Stale)
            return;
        OMTableView->reloadData();
        endRefreshing(outcome == OrderListData::Outcome::NoMore);
        if (outcome == OrderListData::Outcome::Replaced && !pullDown && data.dataArray.isEmpty())
            showEmptyView(ListLoadRules::emptyText(verdict.answered, orderManageNone));
    };
    ++requestCount;
    // The state and page are fixed at this point. If the user switches tabs before the answer
    // comes, the request is not changed; the ticket captured by the completion decides whether the
    // reply still counts.
    net->RequestData(0,
                     { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("state"), state },
                       { QStringLiteral("order_no"), QString() },
                       { QStringLiteral("dataFrom"), ticket.page },
                       { QStringLiteral("dataLength"), OrderListData::pageSize } });
}

// The "no more data" mark is set even when the footer is not refreshing, because the first page,
// loaded without the footer, may already be the last one. Otherwise a control is ended only if it
// is running.
void OrderManageView::endRefreshing(bool noMoreData)
{
    if (auto *header = OMTableView->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
    if (auto *footer = OMTableView->refreshFooter()) {
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else if (footer->isRefreshing())
            footer->endRefreshing();
    }
}

// The former panel is removed first, so repeated failures do not stack panels on each other.
void OrderManageView::showEmptyView(const QString &text)
{
    removeEmptyView();
    const double W = frame().width();
    const double H = frame().height();
    // For closed orders (state 5) the table lies over the tab strip, so the panel starts right
    // under the top bar. In the other states it starts below the strip and the tabs stay usable.
    const double top
        = state == 5 ? topImageView->frame().bottom() : BtnScrollView->frame().bottom();
    auto *panel = new Kit::View(QRectF(0, top, W, H - top), this);
    panel->setBackgroundColor(orderManageGrey);
    auto *image = new Kit::ImageView(QRectF(W / 2 - 50, H / 4, 100, 100), panel);
    image->setImageNamed(QStringLiteral("ico_list_none"));
    image->show();
    auto *label = orderManageLabel(QRectF(10, image->frame().bottom() + 20, W - 20, 20), panel,
                                   text, 15, Qt::gray);
    label->setTextAlignment(Qt::AlignCenter);
    panel->show();
    emptyView = panel;
    // The new panel is added on top of its siblings and would cover a title menu opened while the
    // load was running, so the menu layer is raised again.
    if (bigView)
        bringSubviewToFront(bigView);
}

void OrderManageView::removeEmptyView()
{
    if (emptyView)
        emptyView->removeFromSuperview();
    emptyView = nullptr;
}

// Tag 243 becomes index 2, "待发货". chooseTab indexes its arrays without a check of its own, so tags
// outside the tab range must be stopped here.
void OrderManageView::BtnClick(Kit::Button *button)
{
    const int tag = button->tag();
    if (tag <= 240 || tag > 240 + btnNameArray.size())
        return;
    chooseTab(tag - 241);
}

// The index must be valid for btnNameArray. state is set before the reload because sendRequest
// reads it. With tabs 82 wide, index 3 moves the underline to x = 246.
void OrderManageView::chooseTab(int index)
{
    for (int i = 0; i < btnArray.size(); ++i)
        btnArray[i]->setTitleColor(i == index ? Qt::red : Qt::black);
    Kit::animate(0.1,
                 [this, index] { hView->setFrame(QRectF(Btn_width * index, 35, Btn_width, 2)); });
    state = btnNameArray[index].Index.toInt();
    loadAndRefreshData();
}

// The dimming layer starts below the top bar, so the title can still be tapped while the menu is
// open; that second tap closes it.
void OrderManageView::titleTapAction()
{
    if (isOpen) {
        closeMenu();
        return;
    }
    isOpen = true;
    const double W = frame().width();
    const double top = topImageView->frame().bottom();
    auto *layer = new Kit::Control(QRectF(0, top, W, frame().height() - top), this);
    layer->setBackgroundColor(QColor(0, 0, 0, 153));
    layer->addTarget(this, [this] { tapBigViewAction(); });
    auto *panel = new Kit::View(QRectF(0, 0, W, 135), layer);
    panel->setBackgroundColor(Qt::white);
    panel->show();
    menuRows.clear();
    const QStringList titles { QStringLiteral("全部"), QStringLiteral("话费充值"),
                               QStringLiteral("已关闭订单") };
    // The default title "我的订单" has no menu row of that name and stands for "全部". The closed-orders
    // title equals its row text and matches directly.
    const QString current
        = titleNameLabel->text() == u"我的订单" ? titles[0] : titleNameLabel->text();
    for (int i = 0; i < titles.size(); ++i) {
        // Three rows of 45 fill the panel's 135, with tops at 0, 45 and 90.
        auto *row = new Kit::Control(QRectF(0, 45 * i, W, 45), panel);
        const bool marked = titles[i] == current;
        orderManageLabel(QRectF(10, 10, 100, 20), row, titles[i], 15, marked ? Qt::red : Qt::black);
        auto *tick = new Kit::ImageView(QRectF(W - 40, 5, 30, 30), row);
        tick->setImageNamed(QStringLiteral("ico_tick"));
        // show() has to come before setHidden: the other way round, each row would end up with a
        // visible tick.
        tick->show();
        tick->setHidden(!marked);
        orderManageLineView(QRectF(0, 44, W, 1), row);
        row->addTarget(this, [this, i] { titleLabelButtonAction(i); });
        row->show();
        menuRows.append(row);
    }
    // Qt does not show a child added to an already visible parent by itself, so a layer built
    // while the page is on screen needs this call.
    layer->show();
    bigView = layer;
}

void OrderManageView::tapBigViewAction()
{
    closeMenu();
}

// menuRows holds plain pointers to views inside the layer, so it is emptied before the layer is
// removed.
void OrderManageView::closeMenu()
{
    isOpen = false;
    menuRows.clear();
    if (bigView)
        bigView->removeFromSuperview();
    bigView = nullptr;
}

// In rows 0 and 2 state changes before layoutTableForState, which picks the table's frame by it.
// Row 1 opens another page and leaves title, state and list as they were.
void OrderManageView::titleLabelButtonAction(int row)
{
    closeMenu();
    if (row == 0) {
        titleNameLabel->setText(QStringLiteral("我的订单"));
        state = 0;
        layoutTableForState();
        chooseTab(0);
    } else if (row == 1) {
        ShareView::open<PhoneFreeRecordView>(Kit::Screen::bounds(), qint64(1));
    } else if (row == 2) {
        titleNameLabel->setText(QStringLiteral("已关闭订单"));
        state = 5;
        layoutTableForState();
        loadAndRefreshData();
    }
}

// State 5 pulls the table up over the tab strip and raises it, so the covered tabs cannot be
// tapped. Going back to any other state moves the table below the strip again, with a gap of 5.
void OrderManageView::layoutTableForState()
{
    const double W = frame().width();
    const double H = frame().height();
    if (state == 5) {
        const double top = topImageView->frame().bottom();
        OMTableView->setFrame(QRectF(0, top, W, H - top - 5));
        bringSubviewToFront(OMTableView);
    } else {
        const double top = BtnScrollView->frame().bottom() + 5;
        OMTableView->setFrame(QRectF(0, top, W, H - top));
    }
}

void OrderManageView::Select()
{
    ShareView::open<OrderSearchView>(Kit::Screen::bounds(), qint64(1));
}

void OrderManageView::GoKeFu()
{
    // The list asks no guest to log in first; the detail page does.
    actions->customerService(OrderActions::GuestGate::None);
}

void OrderManageView::back()
{
    ShareView::back();
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshMineView"));
}

void OrderManageView::payButtonAction(Kit::Button *button)
{
    runAction(button, 1000);
}

void OrderManageView::cancelButtonAction(Kit::Button *button)
{
    runAction(button, 2000);
}

// The button's tag is the offset plus the section: 1002 with offset 1000 means section 2. A tag
// that no longer matches a loaded order gives null and nothing happens. The button's title is
// handed on with the order to name the action.
void OrderManageView::runAction(Kit::Button *button, int offset)
{
    const auto order = orderAt(button->tag() - offset);
    if (!order)
        return;
    actions->runFooterButton(button->currentTitle(), *order, OrderActions::ListKind::MyOrders);
}

int OrderManageView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(data.dataArray.size());
}

// An order without goods lines gets no rows but still has its section, with header and footer.
int OrderManageView::numberOfRowsInSection(Kit::TableView *, int section)
{
    const auto order = orderAt(section);
    return order ? int(order->goodsInfos.size()) : 0;
}

Kit::TableViewCell *OrderManageView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                           const Kit::IndexPath &indexPath)
{
    // The cast holds because OrderListCellV2 is the class registered for this id. The checks below
    // cover a missing order, a row past its goods lines and a null line; the cell is then returned
    // without being filled.
    auto *cell = static_cast<OrderListCellV2 *>(
        tableView->dequeueReusableCellWithIdentifier(orderManageCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const auto order = orderAt(indexPath.section);
    if (order && indexPath.row < order->goodsInfos.size() && order->goodsInfos.at(indexPath.row))
        cell->fillWithLine(*order->goodsInfos.at(indexPath.row));
    return cell;
}

double OrderManageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 95;
}

double OrderManageView::heightForHeaderInSection(Kit::TableView *, int)
{
    return OrderSectionViews::headerHeight;
}

// The height depends on the order, unlike the constant header height, and is worked out from the
// same order that viewForFooterInSection draws.
double OrderManageView::heightForFooterInSection(Kit::TableView *, int section)
{
    return OrderSectionViews::footerHeight(orderAt(section).get());
}

QWidget *OrderManageView::viewForHeaderInSection(Kit::TableView *, int section)
{
    return OrderSectionViews::header(frame().width(), orderAt(section).get());
}

QWidget *OrderManageView::viewForFooterInSection(Kit::TableView *, int section)
{
    return OrderSectionViews::footerOf(this, frame().width(), orderAt(section).get(), section, 90);
}

bool OrderManageView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return true;
}

// The rows of a section are goods lines of one order, so tapping any of them opens the same order
// detail.
void OrderManageView::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto order = orderAt(indexPath.section);
    if (!order)
        return;
    OrderActions::openDetail(order->order_no, order->type);
}
