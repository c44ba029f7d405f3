/*
 * Builds the task hall page and drives its three paged lists from one place. Sort-button taps and
 * finished swipes both go through chooseOrder(), which makes an order current and reloads it;
 * pull-down and load-more come in through refreshViewBeginRefreshing(). Requests leave through
 * send(), whose completion hands the reply to the OrderList of the order that asked. Orders run
 * from 1 to 3 and sit at index order - 1 in m_orders, btnMutArray and the strip's pages, so these
 * must keep the same sequence. The selected state of TaskAddBtn records which top tab is active.
 */
#include "Bounty/Hall/MoneyRewardAssignmentView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/BountyRules.h"
#include "Bounty/Hall/JoinUserView.h"
#include "Bounty/Hall/MoneyRewardCell.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Bounty/Hall/TaskAnnouncementView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Shop/Setup/PagedRefresh.h"

#include <cmath>

namespace {

const QString hallCellId = QStringLiteral("cell");
const QColor tabRed(0xFB, 0x3D, 0x00);

} // namespace

// The build order matters: createMainScrollView() reads the geometry that createButton() sets up,
// and the closing titleButtonAction() needs both the tabs and TaskAddBtn.
MoneyRewardAssignmentView::MoneyRewardAssignmentView(const QRectF &frame, int segmentNumber)
    : ShareView(frame, 1)
    , SegmentNumber(segmentNumber)
{
    buildTabs();
    moneyRewardType = 1;
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    TaskAddBtn = new Kit::Button(QRectF(W - 70, 10, 60, 20), topImageView);
    TaskAddBtn->titleLabel()->setFont(Kit::systemFont(12));
    TaskAddBtn->setTitle(QStringLiteral("任务记录"));
    TaskAddBtn->setTitle(QStringLiteral("发布任务"), Kit::ControlState::Selected);
    TaskAddBtn->setTitleColor(Qt::black);
    TaskAddBtn->setTitleColor(Qt::black, Kit::ControlState::Selected);
    TaskAddBtn->setAdjustsImageWhenHighlighted(false);
    TaskAddBtn->addTarget(this, [this] { AddAndRecordAction(); });
    TaskAddBtn->show();
    topImageView->setUserInteractionEnabled(true);

    createButton();
    createMainScrollView();
    // The first order is requested even when the page opens on the publish tab, since the lists
    // are built underneath that layer in either case.
    send(1, orderList(1).cursor.reload());
    // SegmentNumber 0 or 1 selects the tab tagged 55500 or 55501. If no tab matches and the lookup
    // gives null, titleButtonAction() returns at once and the first tab keeps the selection from
    // buildTabs().
    titleButtonAction(static_cast<Kit::Button *>(topImageView->viewWithTag(takeTabTag + SegmentNumber)));
}

void MoneyRewardAssignmentView::buildTabs()
{
    const double W = Kit::Screen::width();
    tabBox = new Kit::View(QRectF((W - 160) / 2, 5, 160, 30), topImageView);
    tabBox->setCornerRadius(5);
    // The tabs fill the box with square backgrounds, so without clipping they would cover its
    // rounded corners.
    tabBox->setClipsToBounds(true);
    tabBox->setBorderWidth(1);
    tabBox->setBorderColor(QColor(0xFF, 0, 0));
    tabBox->show();
    const QStringList titles { QStringLiteral("我要领赏"), QStringLiteral("我要发布") };
    for (int i = 0; i < 2; ++i) {
        auto *tab = new Kit::Button(QRectF(80.0 * i, 0, 80, 30), tabBox);
        tab->setTitle(titles.at(i));
        tab->titleLabel()->setFont(Kit::systemFont(15));
        tab->setTitleColor(Qt::red);
        tab->setTitleColor(Qt::white, Kit::ControlState::Selected);
        tab->setTag(takeTabTag + i);
        tab->setSelected(i == 0);
        tab->setBackgroundColor(i == 0 ? tabRed : Qt::white);
        tab->addTarget(this, [this, tab] { titleButtonAction(tab); });
        tab->show();
    }
}

// Lays out the sort bar under the top bar, with a grey line below it and the red indicator hView
// over its lower edge. The bottom of hView is also where the strip of lists starts.
void MoneyRewardAssignmentView::createButton()
{
    const double W = Kit::Screen::width();
    buttonView = new Kit::View(QRectF(0, topImageView->frame().bottom(), W, 40), this);
    buttonView->setBackgroundColor(Qt::white);
    buttonView->show();
    const QStringList titles { QStringLiteral("热度"), QStringLiteral("最新"), QStringLiteral("赏金") };
    for (int i = 0; i < 3; ++i) {
        auto *button = new Kit::Button(QRectF(W / 3 * i, 0, W / 3, 40), buttonView);
        button->setTitle(titles.at(i));
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::red, Kit::ControlState::Selected);
        // BtnClick() turns the tag back into an order, so the tags must stay consecutive: 2401,
        // 2402 and 2403 stand for orders 1, 2 and 3.
        button->setTag(firstSortTag + i);
        button->setSelected(i == 0);
        button->addTarget(this, [this, button] { BtnClick(button); });
        button->show();
        btnMutArray.append(button);
    }
    auto *line = new Kit::View(QRectF(0, buttonView->frame().bottom(), W, 1), this);
    line->setBackgroundColor(QColor(QRgb(0xAAAAAA)));
    line->show();
    hView = new Kit::View(QRectF(0, 0, W / 6 + 20, 2), this);
    hView->setBackgroundColor(Qt::red);
    // Centres the indicator under the first column. With W = 360 a column is 120 wide and its
    // centre is at 60; the indicator is 80 wide and so starts at 20. chooseOrder() repeats this
    // formula with a column offset, so change both together.
    hView->setFrame(QRectF(W / 6 - (W / 6 + 20) / 2, buttonView->frame().bottom() - 1, W / 6 + 20, 2));
    hView->show();
}

void MoneyRewardAssignmentView::createMainScrollView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    mainScrollView = new Kit::ScrollView(QRectF(0, hView->frame().bottom(), W, H - 93), this);
    mainScrollView->setPagingEnabled(true);
    mainScrollView->setShowsHorizontalScrollIndicator(false);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    // The content is three screens wide, one page per order, which lets chooseOrder() and
    // scrollViewDidEndDecelerating() convert between order and offset with the screen width alone.
    mainScrollView->setContentSize(QSizeF(W * 3, H - 93));
    mainScrollView->setDelegate(this);
    mainScrollView->show();
    for (int i = 0; i < 3; ++i) {
        auto *table = new Kit::TableView(QRectF(W * i, 0, W, H - 93), Kit::TableViewStyle::Plain, mainScrollView);
        table->setTag(firstListTag + i);
        table->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
        table->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        table->registerClass<MoneyRewardCell>(hallCellId);
        table->setDataSource(this);
        table->setDelegate(this);
        // Both refresh callbacks pass the table itself, so a refresh acts on the list that was
        // pulled even if another order is current.
        table->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
            [this, table] { refreshViewBeginRefreshing(table, true); }));
        table->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
            [this, table] { refreshViewBeginRefreshing(table, false); }));
        table->show();
        // From here on orderOfList() can recognise the table; before this assignment it answers 0
        // for it.
        m_orders[i].table = table;
    }
}

// The order is clamped, so a value outside 1 to 3 never indexes past the array: 0 reads the first
// list and 4 the third. The 0 that orderOfList() gives for an unknown table therefore ends up at
// the first order's rows unless the caller checks for it.
MoneyRewardAssignmentView::OrderList &MoneyRewardAssignmentView::orderList(int order)
{
    return m_orders[std::clamp(order, 1, 3) - 1];
}

const MoneyRewardAssignmentView::OrderList &MoneyRewardAssignmentView::orderList(int order) const
{
    return m_orders[std::clamp(order, 1, 3) - 1];
}

const MoneyRewardModelList &MoneyRewardAssignmentView::rows(int order) const
{
    return orderList(order).rows;
}

Kit::TableView *MoneyRewardAssignmentView::list(int order) const
{
    return orderList(order).table;
}

int MoneyRewardAssignmentView::orderOfList(const Kit::TableView *table) const
{
    for (int i = 0; i < 3; ++i)
        if (m_orders[i].table == table)
            return i + 1;
    return 0;
}

// Reloads an order from its first page. The footer's "no more data" mark is cleared first, because
// a list that had reached its end must be able to load further pages again.
void MoneyRewardAssignmentView::getTableDataMoneyRewardType(int order)
{
    PagedRefresh::resetNoMoreData(list(order));
    send(order, orderList(order).cursor.reload());
}

// Sends one page request and routes its reply. The order and request are captured by value, so the
// reply is matched against what was asked and not against whatever is current when it arrives.
void MoneyRewardAssignmentView::send(int order, const PageCursor::Request &request)
{
    removeEmptyNotice();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, order, request](const QVariant &reply, bool, bool networkError) {
        // Counted before take() decides anything, so dropped and failed replies are included.
        ++replies;
        // A "Data" that is no list brings no rows; a list's non-objects are left out.
        if (orderList(order).take(request, reply, net->loadVerdict(networkError),
                                  BountyRules::taskRecords)
            && order == moneyRewardType)
            showEmptyNotice();
    };
    // The completion is already in place here, and the counter and lastParams are updated before
    // the request goes out.
    ++requests;
    lastParams = PagedTaskListBase::params(QStringLiteral("get_reward_task_list"),
                                           QStringLiteral("order"), order, request.page, pageSize);
    net->RequestData(173, lastParams);
}

// The notice belongs to the whole page and not to one list. That is why send() shows it only for
// the current order and removes it before each request.
void MoneyRewardAssignmentView::showEmptyNotice()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = buttonView->frame().bottom() + 1;
    PagedTaskListBase::showEmptyNotice(
        this, QRectF(0, top, W, H - topImageView->frame().bottom() - buttonView->frame().bottom()),
        emptyNoticeTag);
    // The publisher's view, when shown, stays on top.
    if (taskView)
        taskView->raise();
}

void MoneyRewardAssignmentView::removeEmptyNotice()
{
    PagedTaskListBase::removeEmptyNotice(this, emptyNoticeTag);
}

// A pull-down makes the pulled list's order current and reloads it, while load-more asks the
// cursor for the next page and leaves moneyRewardType alone. A table that is not one of the three
// is ignored.
void MoneyRewardAssignmentView::refreshViewBeginRefreshing(Kit::TableView *table, bool pullDown)
{
    const int order = orderOfList(table);
    if (order == 0)
        return;
    if (pullDown) {
        moneyRewardType = order;
        getTableDataMoneyRewardType(order);
        return;
    }
    const auto request = orderList(order).cursor.next();
    if (!request) {
        // One next page at a time; the one on its way ends the footer.
        return;
    }
    send(order, *request);
}

// Makes an order current, whether it was picked by button or by swipe. It reloads even when the
// order is already current, so tapping the selected sort button refreshes its list.
void MoneyRewardAssignmentView::chooseOrder(int order, bool animateStrip)
{
    const double W = Kit::Screen::width();
    for (int i = 0; i < btnMutArray.size(); ++i)
        btnMutArray.at(i)->setSelected(i == order - 1);
    if (order != moneyRewardType) {
        // Whatever the order left still has on its way is no longer wanted.
        orderList(moneyRewardType).cursor.reload();
        // Replies to the list being left are now stale, so its refresh display is ended here. This
        // has to run before moneyRewardType is overwritten, as that field still names the old
        // order.
        PagedRefresh::end(list(moneyRewardType), false);
    }
    moneyRewardType = order;
    getTableDataMoneyRewardType(order);
    // The animation step may run after the page is gone, so it holds a guarded pointer and not
    // this.
    QPointer<Kit::View> indicator(hView);
    const double barBottom = buttonView->frame().bottom();
    // With W = 360 and order 2 the indicator starts at 120 + 60 - 40 = 140 and is 80 wide, which
    // centres it at 180 in the middle column.
    const QRectF target(W / 3 * (order - 1) + W / 6 - (W / 6 + 20) / 2, barBottom - 1, W / 6 + 20, 2);
    Kit::animate(0.1, [indicator, target] {
        if (indicator)
            indicator->setFrame(target);
    });
    if (animateStrip)
        mainScrollView->setContentOffset(QPointF(W * (order - 1), 0), true);
    else
        mainScrollView->setContentOffset(QPointF(W * (order - 1), 0));
}

void MoneyRewardAssignmentView::BtnClick(Kit::Button *button)
{
    const int order = button->tag() - 2400;
    if (order < 1 || order > 3)
        return;
    chooseOrder(order, true);
}

void MoneyRewardAssignmentView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // The page is also the delegate of the three tables, so a callback from anything but the strip
    // must not change the order.
    if (scrollView != mainScrollView)
        return;
    // An offset of 720 on a 360 wide screen gives index 2, hence order 3. The clamp covers offsets
    // beyond either end. The strip already rests on its page, so chooseOrder() is told not to
    // animate it.
    const int index = std::clamp(int(scrollView->contentOffset().x() / Kit::Screen::width()), 0, 2);
    chooseOrder(index + 1, false);
}

// Switches the top tab. The publish layer is deleted on each call and built anew for the publish
// tab, so it keeps no state between visits; the QPointer turns null with the deletion, which the
// checks of taskView rely on.
void MoneyRewardAssignmentView::titleButtonAction(Kit::Button *tab)
{
    if (!tab)
        return;
    if (taskView)
        delete taskView.data();
    for (int i = 0; i < 2; ++i) {
        if (auto *other = static_cast<Kit::Button *>(topImageView->viewWithTag(takeTabTag + i))) {
            other->setSelected(false);
            other->setBackgroundColor(Qt::white);
        }
    }
    tab->setSelected(true);
    if (tab->tag() == takeTabTag) {
        TaskAddBtn->setSelected(false);
    } else {
        const double top = topImageView->frame().bottom();
        taskView = new TaskAnnouncementView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), this);
        taskView->show();
        taskView->raise();
        TaskAddBtn->setSelected(true);
    }
    tab->setBackgroundColor(tabRed);
}

void MoneyRewardAssignmentView::AddAndRecordAction()
{
    // The selected state set by titleButtonAction() decides the action: unselected means the first
    // tab and opens the records, selected means the publish tab and starts a new task.
    if (!TaskAddBtn->isSelected()) {
        assignmentLabelAction();
        return;
    }
    // A new task starts from an empty draft.
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
    ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1);
}

void MoneyRewardAssignmentView::assignmentLabelAction()
{
    ShareView::open<AssignmentRecordView>(Kit::Screen::bounds(), 1);
}

void MoneyRewardAssignmentView::cellTapAction(const MoneyRewardModel &task)
{
    ShareView::open<JoinUserView>(Kit::Screen::bounds(), 1, task.moneyRewardID);
}

void MoneyRewardAssignmentView::notificationAction()
{
    getTableDataMoneyRewardType(moneyRewardType);
}

int MoneyRewardAssignmentView::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return int(rows(orderOfList(tableView)).size());
}

Kit::TableViewCell *MoneyRewardAssignmentView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                     const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MoneyRewardCell *>(tableView->dequeueReusableCellWithIdentifier(hallCellId, indexPath));
    const auto &models = rows(orderOfList(tableView));
    if (indexPath.row < 0 || indexPath.row >= models.size()) {
        // A reused cell still carries the closure of its former row, so it is cleared when there
        // is no task to show.
        cell->participantsTapped = nullptr;
        return cell;
    }
    const auto task = models.at(indexPath.row);
    cell->fill(*task, indexPath.row);
    // The closure captures the task entry and not its index, so a reload that reorders the rows
    // cannot make the tap open another task. It is replaced on each fill, as fill() does not touch
    // it.
    cell->participantsTapped = [this, task](int) { cellTapAction(*task); };
    return cell;
}

double MoneyRewardAssignmentView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Matches the cell's layout: a 130 high panel that starts at 5, which leaves 5 points below
    // it.
    return 140;
}

void MoneyRewardAssignmentView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto &models = rows(orderOfList(tableView));
    // The index is checked against the rows as they are now, because the list may have changed
    // since the row was drawn.
    if (indexPath.row < 0 || indexPath.row >= models.size())
        return;
    const auto &model = models.at(indexPath.row);
    const QString taskId = MoneyRewardModel::text(model->moneyRewardID);
    // A type of 0 opens MoneyRewardView and any other value MoneyRewardMoreView, both with the
    // same arguments.
    if (MoneyRewardModel::whole(model->type) != 0)
        ShareView::open<MoneyRewardMoreView>(Kit::Screen::bounds(), 1, taskId, QString(), 0);
    else
        ShareView::open<MoneyRewardView>(Kit::Screen::bounds(), 1, taskId, QString(), 0);
}
