/*
 * Shows four paged lists side by side in a horizontal pager and carries out the actions of the
 * task panels. Choosing a tab, pulling down or a refresh notification reloads a list through send,
 * whose reply is handed to the tab it was requested for. Each task is a table section: the row is
 * its cell and the section footer its panel. Taps either open a page, often after storing a draft
 * in the Singleton, or go through sendAction, which the pay, release and cancel requests share.
 * The release path also keeps its task id until the confirmation is hidden.
 */
#include "Bounty/Hall/TaskAnnouncementView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/Models/TaskFigures.h"
#include "Bounty/Hall/StarView.h"
#include "Bounty/Hall/TaskAnnoucementDetailView.h"
#include "Bounty/Hall/TaskAnnouncementCell.h"
#include "Bounty/Hall/TaskAnnouncementPanel.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Bounty/Publish/ReleaseConfirmation.h"
#include "Bounty/Publish/RewardTaskRequest.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PagedRefresh.h"

#include <QUrl>

namespace {

const QString ownTaskCellId = QStringLiteral("cellID");

// The records of a list reply's "Data": one per object, in order; anything else gives none.
TaskAnnouncementModelList ownTaskRecords(const QVariant &data)
{
    TaskAnnouncementModelList out;
    for (const QVariant &entry : data.toList())
        if (auto record = TaskAnnouncementModel::fromJson(entry))
            out.append(record);
    return out;
}

// Replaces the shared draft with a copy of the task. The returned pointer is the same object as
// the stored one, so later changes through it, as in the republish case, reach the stored draft
// too.
std::shared_ptr<MoneyRewardAddModel> storeDraftOf(const TaskAnnouncementModel &task, const QVariant &isFromList)
{
    auto draft = PublishDraft::copyFrom(task);
    draft->IsFromList = isFromList;
    Singleton::shareInstance()->MoneyRewardAddModel = draft;
    return draft;
}

} // namespace

// The order matters: createMainScrollView places itself below hView, which createButton makes, and
// the first load needs the table of tab 0 to exist.
TaskAnnouncementView::TaskAnnouncementView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(Qt::white);
    createButton();
    createMainScrollView();
    getTableDataMoneyRewardType(0);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("TaskRewardListRefresh"),
                                                         [this](const Kit::Notification &) { RefreshData(); });
}

void TaskAnnouncementView::createButton()
{
    const double W = Kit::Screen::width();
    buttonView = new Kit::View(QRectF(0, 0, W, 40), this);
    buttonView->setBackgroundColor(Qt::white);
    buttonView->show();
    const QStringList titles { QStringLiteral("全部"), QStringLiteral("未上线"), QStringLiteral("进行中"), QStringLiteral("已结束") };
    for (int i = 0; i < TaskAnnouncementRules::tabCount; ++i) {
        auto *button = new Kit::Button(QRectF(i * W / 4, 0, W / 4, 40), buttonView);
        button->setTitle(titles.at(i));
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::red, Kit::ControlState::Selected);
        button->setTag(TaskAnnouncementRules::firstTabTag + i);
        button->setSelected(i == 0);
        button->addTarget(this, [this, button] { BtnClick(button); });
        button->show();
        btnMutArray.append(button);
    }
    auto *line = new Kit::View(QRectF(0, 40, W, 1), this);
    line->setBackgroundColor(QColor(0xD3, 0xD3, 0xD3));
    line->show();
    // The marker is centred under its tab and slightly wider than half of it. At a width of 360
    // the first tab's centre is 45 and the marker is 65 wide, so it starts at 12.5. chooseTab
    // repeats this formula with the tab's offset added.
    hView = new Kit::View(QRectF(W / 8 - (W / 8 + 20) / 2, 39, W / 8 + 20, 2), this);
    hView->setBackgroundColor(Qt::red);
    hView->show();
}

void TaskAnnouncementView::createMainScrollView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    mainScrollView = new Kit::ScrollView(QRectF(0, hView->frame().bottom(), W, H - 93), this);
    mainScrollView->setPagingEnabled(true);
    mainScrollView->setShowsHorizontalScrollIndicator(false);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->setContentSize(QSizeF(W * TaskAnnouncementRules::tabCount, H - 93));
    mainScrollView->setDelegate(this);
    mainScrollView->show();
    for (int i = 0; i < TaskAnnouncementRules::tabCount; ++i) {
        auto *list = new Kit::TableView(QRectF(W * i, 0, W, H - 93), Kit::TableViewStyle::Grouped, mainScrollView);
        list->setTag(TaskAnnouncementRules::firstTableTag + i);
        list->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
        list->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        list->registerClass<TaskAnnouncementCell>(ownTaskCellId);
        list->setDataSource(this);
        list->setDelegate(this);
        // Both blocks capture their own table, so a pull names the list it happened on and not the
        // tab that is current.
        list->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this, list] { refreshViewBeginRefreshing(list, true); }));
        list->setRefreshFooter(
            MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this, list] { refreshViewBeginRefreshing(list, false); }));
        list->show();
        // Until this assignment tabOfTable answers -1 for the new table, and rows then falls back
        // to the still empty first tab.
        m_tabs[i].table = list;
    }
}

// The index is clamped, so -1 from tabOfTable reads the first tab instead of running outside the
// array. Callers that must tell an unknown table apart have to test for -1 themselves, as
// refreshViewBeginRefreshing does.
const TaskAnnouncementModelList &TaskAnnouncementView::rows(int tab) const
{
    return m_tabs[std::clamp(tab, 0, TaskAnnouncementRules::tabCount - 1)].rows;
}

Kit::TableView *TaskAnnouncementView::table(int tab) const
{
    return m_tabs[std::clamp(tab, 0, TaskAnnouncementRules::tabCount - 1)].table;
}

int TaskAnnouncementView::tabOfTable(const Kit::TableView *list) const
{
    for (int i = 0; i < TaskAnnouncementRules::tabCount; ++i)
        if (m_tabs[i].table == list)
            return i;
    return -1;
}

void TaskAnnouncementView::RefreshData()
{
    getTableDataMoneyRewardType(moneyRewardType);
}

// Loads without changing moneyRewardType; callers that switch tabs set it themselves. The footer's
// "no more data" mark is cleared first, because a list that had reached its end can have further
// pages again after a reload.
void TaskAnnouncementView::getTableDataMoneyRewardType(int state)
{
    const int tab = std::clamp(state, 0, TaskAnnouncementRules::tabCount - 1);
    PagedRefresh::resetNoMoreData(table(tab));
    send(tab, m_tabs[tab].cursor.reload());
}

void TaskAnnouncementView::send(int tab, const PageCursor::Request &request)
{
    removeEmptyNotice();
    auto *net = new CodeAwareNet(this);
    // The tab and the request are captured as they were when sent, so a reply that arrives after
    // the user moved on still goes to its own tab. The empty notice lies over the whole view, not
    // inside one table, and is therefore shown only if that tab is still the current one.
    net->completion = [this, net, tab, request](const QVariant &reply, bool, bool networkError) {
        ++replies;
        if (m_tabs[tab].take(request, reply, net->loadVerdict(networkError), ownTaskRecords)
            && tab == moneyRewardType)
            showEmptyNotice();
    };
    ++requests;
    lastParams = PagedTaskListBase::params(QStringLiteral("get_reward_task_list_for_seller"),
                                           QStringLiteral("state"), tab, request.page,
                                           TaskAnnouncementRules::pageSize);
    net->RequestData(173, lastParams);
}

void TaskAnnouncementView::showEmptyNotice()
{
    PagedTaskListBase::showEmptyNotice(
        this, QRectF(0, 41, Kit::Screen::width(), Kit::Screen::height() - 40), emptyNoticeTag);
}

void TaskAnnouncementView::removeEmptyNotice()
{
    PagedTaskListBase::removeEmptyNotice(this, emptyNoticeTag);
}

void TaskAnnouncementView::refreshViewBeginRefreshing(Kit::TableView *list, bool pullDown)
{
    const int tab = tabOfTable(list);
    if (tab < 0)
        return;
    // A pull down restarts the list and makes its tab current, so that a following RefreshData
    // reloads the same list.
    if (pullDown) {
        moneyRewardType = tab;
        getTableDataMoneyRewardType(tab);
        return;
    }
    // One next page at a time; the one on its way ends the footer.
    if (const auto request = m_tabs[tab].cursor.next())
        send(tab, *request);
}

// Shared by tab taps and swipes, and reloads the tab even if it was already selected.
// moneyRewardType is set before the request, since the reply compares its tab with it to decide on
// the empty notice.
void TaskAnnouncementView::chooseTab(int tab, bool animated)
{
    const double W = Kit::Screen::width();
    for (int i = 0; i < btnMutArray.size(); ++i)
        btnMutArray.at(i)->setSelected(i == tab);
    moneyRewardType = tab;
    getTableDataMoneyRewardType(tab);
    // The animation may run after the view is gone, so it holds the marker through a QPointer and
    // checks it.
    QPointer<Kit::View> indicator(hView);
    // For tab 2 at a width of 360 this is 180 + 45 - 32.5, so the marker starts at 192.5.
    const QRectF target(tab * W / 4 + W / 8 - (W / 8 + 20) / 2, 39, W / 8 + 20, 2);
    Kit::animate(0.1, [indicator, target] {
        if (indicator)
            indicator->setFrame(target);
    });
    mainScrollView->setContentOffset(QPointF(W * tab, 0), animated);
}

void TaskAnnouncementView::BtnClick(Kit::Button *button)
{
    const int tab = button->tag() - TaskAnnouncementRules::firstTabTag;
    if (tab >= 0 && tab < TaskAnnouncementRules::tabCount)
        chooseTab(tab, true);
}

void TaskAnnouncementView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // The tables report to this same delegate, so scrolling a list vertically must not be taken
    // for a change of tab.
    if (scrollView != mainScrollView)
        return;
    // An offset of 720 on a screen 360 wide gives tab 2. The pager is already there after the
    // swipe, so chooseTab sets the offset without animation.
    chooseTab(std::clamp(int(scrollView->contentOffset().x() / Kit::Screen::width()), 0,
                         TaskAnnouncementRules::tabCount - 1),
              false);
}

int TaskAnnouncementView::numberOfSectionsInTableView(Kit::TableView *tableView)
{
    return int(rows(tabOfTable(tableView)).size());
}

int TaskAnnouncementView::numberOfRowsInSection(Kit::TableView *, int)
{
    return 1;
}

Kit::TableViewCell *TaskAnnouncementView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<TaskAnnouncementCell *>(tableView->dequeueReusableCellWithIdentifier(ownTaskCellId, indexPath));
    const auto &list = rows(tabOfTable(tableView));
    // A section the rows no longer cover gets the dequeued cell without new content, since
    // list.at() must not be called outside its range.
    if (indexPath.section < 0 || indexPath.section >= list.size())
        return cell;
    fillCell(cell, *list.at(indexPath.section));
    return cell;
}

void TaskAnnouncementView::fillCell(TaskAnnouncementCell *cell, const TaskAnnouncementModel &task)
{
    cell->bigImageView->setImageWithURL(QUrl(task.icon), QStringLiteral("image_BountyMissions_none"));
    // A state without a badge shows none, also in a cell that showed another task before.
    const QString badge = TaskAnnouncementModel::badgeImage(task.stateValue());
    cell->rewardStateImageView->setObjectName(badge);
    if (badge.isEmpty())
        cell->rewardStateImageView->setImage(QPixmap());
    else
        cell->rewardStateImageView->setImageNamed(badge);
    cell->titleLabel->setText(task.title);
    cell->starView->setStar(task.hots.toDouble());
    cell->validDate->setText(QStringLiteral("有效期：%1至%2").arg(task.begin_time, task.end_time));
    cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
}

double TaskAnnouncementView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 105;
}

double TaskAnnouncementView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 1;
}

// The footer holds the panel, so its height has to come from the same rule and the same task state
// that decide the panel's buttons. A section outside the rows gets 0, matching the null view from
// viewForFooterInSection.
double TaskAnnouncementView::heightForFooterInSection(Kit::TableView *tableView, int section)
{
    const auto &list = rows(tabOfTable(tableView));
    return section >= 0 && section < list.size()
        ? TaskAnnouncementRules::panelHeight(list.at(section)->task_state)
        : 0;
}

QWidget *TaskAnnouncementView::viewForHeaderInSection(Kit::TableView *, int)
{
    auto *header = new Kit::View(QRectF(0, 0, Kit::Screen::width(), 1));
    header->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    return header;
}

QWidget *TaskAnnouncementView::viewForFooterInSection(Kit::TableView *tableView, int section)
{
    const auto &list = rows(tabOfTable(tableView));
    if (section < 0 || section >= list.size())
        return nullptr;
    auto *panel = new TaskAnnouncementPanel(list.at(section), section);
    // The panel's pieces act on the task it was drawn for, whichever tab is current.
    const auto task = panel->task;
    // Capturing the shared pointer keeps the task alive and fixed even if the list is reloaded
    // while the panel is still on screen. The other two buttons pass themselves instead, and
    // taskOf finds the task through their panel.
    panel->tapArea->addTarget(this, [this, task] { openFor(task, false); });
    Kit::Button *main = panel->mainButton;
    main->addTarget(this, [this, main] { payButtonAction(main); });
    Kit::Button *cancel = panel->cancelButton;
    cancel->addTarget(this, [this, cancel] { cancelButtonAction(cancel); });
    return panel;
}

void TaskAnnouncementView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto &list = rows(tabOfTable(tableView));
    if (indexPath.section >= 0 && indexPath.section < list.size())
        openFor(list.at(indexPath.section), true);
}

void TaskAnnouncementView::smollView(int position)
{
    openFor(taskAt(position), false);
}

// Positions count in the current tab. One outside its rows gives null, which openFor,
// payButtonAction and cancelButtonAction each ignore.
std::shared_ptr<TaskAnnouncementModel> TaskAnnouncementView::taskAt(int position) const
{
    const auto &list = dataMutArray();
    return position >= 0 && position < list.size() ? list.at(position) : nullptr;
}

std::shared_ptr<TaskAnnouncementModel> TaskAnnouncementView::taskOf(Kit::Button *button, int tagBase) const
{
    if (TaskAnnouncementPanel *panel = TaskAnnouncementPanel::of(button))
        return panel->task;
    // For a button outside a panel, tag 1003 with the main button base of 1000 means position 3 of
    // the current tab.
    return taskAt(button->tag() - tagBase);
}

void TaskAnnouncementView::openFor(const std::shared_ptr<TaskAnnouncementModel> &task, bool fromRow)
{
    if (!task)
        return;
    switch (TaskAnnouncementRules::tapTarget(task->task_state,
                                             fromRow ? TaskAnnouncementRules::Way::Row
                                                     : TaskAnnouncementRules::Way::PanelTop)) {
    case TaskAnnouncementRules::Target::Detail:
        ShareView::open<TaskAnnoucementDetailView>(Kit::Screen::bounds(), 1, task, 0);
        return;
    case TaskAnnouncementRules::Target::StepOne:
        // The draft has to be stored before the page opens, as the page is not handed the task
        // itself. IsFromList is 0 for editing and 1 for the summary.
        storeDraftOf(*task, 0);
        ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), MoneyRewardIMGModelList(), true);
        return;
    case TaskAnnouncementRules::Target::Summary:
        storeDraftOf(*task, 1);
        ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), false);
        return;
    }
}

// The action follows from the title shown on the button, not from the task's state, so it does
// what the user read when tapping.
void TaskAnnouncementView::payButtonAction(Kit::Button *button)
{
    const auto task = taskOf(button, TaskAnnouncementRules::mainButtonTagBase);
    if (!task)
        return;
    switch (TaskAnnouncementRules::mainAction(button->title())) {
    case TaskAnnouncementRules::MainAction::Republish: {
        auto draft = storeDraftOf(*task, 0);
        PublishDraft::prepareRepublish(*draft);
        ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1);
        return;
    }
    case TaskAnnouncementRules::MainAction::Pay:
        // Checked before the draft is stored, so a repeated tap on pay leaves the stored draft as
        // it is while a request runs.
        if (m_acting.isRunning())
            return; // one pay order per tap, however often it is tapped
        storeDraftOf(*task, 1);
        requestPayOrder(*task);
        return;
    case TaskAnnouncementRules::MainAction::Reedit:
        storeDraftOf(*task, 0);
        ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), MoneyRewardIMGModelList(), true);
        return;
    case TaskAnnouncementRules::MainAction::Release:
        // GoOnAction takes the task id from the current draft, so the draft must be stored first.
        storeDraftOf(*task, QVariant());
        GoOnAction();
        return;
    case TaskAnnouncementRules::MainAction::Review:
        ShareView::open<TaskAnnoucementDetailView>(Kit::Screen::bounds(), 1, task, 1);
        return;
    case TaskAnnouncementRules::MainAction::None:
        return;
    }
}

// Sends one panel action and calls done with the reply's "Data" only if the server answered
// properly. Otherwise the verdict's notice, if it has one, is shown and done is not called. "Data"
// may be missing even then, in which case done receives an invalid QVariant and has to cope with
// it.
void TaskAnnouncementView::sendAction(const QString &action, const QVariantMap &body, std::function<void(const QVariant &)> done)
{
    // This lambda captures the parameters by reference, so it must run before sendAction returns.
    // The completion inside it outlives the call and therefore copies what it needs.
    m_acting.run([&](OneAction::Done finished) {
        ++requests;
        auto *net = new CodeAwareNet(this);
        net->completion = [this, net, done, finished](const QVariant &reply, bool, bool networkError) {
            ++replies;
            // Released before the verdict is looked at, so a failed request also frees the
            // buttons, and done may start another action.
            finished();
            const auto verdict = net->loadVerdict(networkError);
            if (!verdict.answered) {
                if (verdict.notice)
                    Kit::Toast::show(*verdict.notice);
                return;
            }
            done(reply.toMap().value(QStringLiteral("Data")));
        };
        // The body is copied first, so the action and seller id set here win over entries of the
        // same name.
        QVariantMap sent = body;
        sent.insert(QStringLiteral("RewardTaskAction"), action);
        sent.insert(QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId());
        net->RequestData(173, sent);
    });
}

void TaskAnnouncementView::requestPayOrder(const TaskAnnouncementModel &task)
{
    // The escrow in exact fen: whole shares × the reward of one.
    const Money escrow = TaskFigures::escrow(task);
    QVariantMap body = RewardTaskRequest::payInfo(QString(), escrow);
    body.insert(QStringLiteral("t_id"), TaskFigures::count(task.id));
    // Captures the amount by value and not the task reference, which may be gone when the reply
    // comes. The payment page thus gets exactly the amount that was sent with the order.
    sendAction(QStringLiteral("add_reward_task_pay_info"), body, [escrow](const QVariant &data) {
        // Without an order id there is nothing to pay, so no page opens.
        if (ShareMethod::isEmpty(data))
            return;
        PublishDraft::ensure()->PayOrderID = data;
        ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, data, escrow);
    });
}

void TaskAnnouncementView::GoOnAction()
{
    const auto draft = PublishDraft::current();
    // A confirmation already on screen keeps its task; a second one would overwrite
    // m_releaseTaskId beneath it.
    if (!draft || RejectMaskView)
        return;
    // The confirmation stands for this task until it is hidden, whatever happens to the draft.
    m_releaseTaskId = draft->t_id;
    RejectMaskView = ReleaseConfirmation::show(ShareMethod::getRootView(), this, [this] { OnLine(); }, [this] { Hide(); });
}

void TaskAnnouncementView::Hide()
{
    if (RejectMaskView) {
        RejectMaskView->hide();
        // Hide also runs from the confirmation's own callback, so the view is deleted later and
        // not while its handler is still running.
        RejectMaskView->deleteLater();
        RejectMaskView = nullptr;
    }
    // With the id cleared, a late OnLine returns at once and cannot release a task whose
    // confirmation is gone.
    m_releaseTaskId.clear();
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
}

// On failure the confirmation and its task id stay, so the user can try again. On success the
// pages close, the confirmation goes and the current tab reloads.
void TaskAnnouncementView::OnLine()
{
    if (m_acting.isRunning() || m_releaseTaskId.isEmpty())
        return;
    sendAction(QStringLiteral("release_reward_task"), { { QStringLiteral("t_id"), m_releaseTaskId } }, [this](const QVariant &) {
        PublishDraft::closeAllPublishingPages();
        Hide();
        RefreshData();
    });
}

void TaskAnnouncementView::cancelButtonAction(Kit::Button *button)
{
    const auto task = taskOf(button, TaskAnnouncementRules::cancelButtonTagBase);
    if (!task || button->title() != u"取消任务")
        return;
    auto *alert = new Kit::AlertView(PublishDraft::cancelQuestion(task->pay_status), QString(), this, QStringLiteral("我再想想"),
                                     { QStringLiteral("确定") });
    // The alert carries the task's id, not its list position, so the answer still names the right
    // task if the list reloads meanwhile. Id 37 becomes tag 1037, and clickedButtonAtIndex
    // subtracts the base again.
    alert->setTag(int(TaskFigures::count(task->id)) + TaskAnnouncementRules::cancelAlertTagBase);
    alert->show();
}

void TaskAnnouncementView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Only index 1, "确定", cancels the task. The answer is also dropped while another panel request
    // is running, and the user then has to ask again.
    if (buttonIndex != 1 || m_acting.isRunning())
        return;
    sendAction(QStringLiteral("cancel_reward_task"),
               { { QStringLiteral("t_id"),
                   alertView->tag() - TaskAnnouncementRules::cancelAlertTagBase } },
               [](const QVariant &) {
                   PublishDraft::closeAllPublishingPages();
                   Kit::Toast::show(QStringLiteral("取消成功"));
                   // Posting the notification reaches this view's own observer, which calls
                   // RefreshData, along with any other list that listens for it.
                   Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
               });
}
