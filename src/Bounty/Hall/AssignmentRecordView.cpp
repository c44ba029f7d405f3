/*
 * Shows the user's task records in a paged table under a row of state tabs. Tab taps, pull-down
 * and load-more each take a request from the cursor and pass it to getData, whose reply handler
 * lets the cursor decide whether the rows are replaced, extended or left alone. Three lists share
 * one row index: the records, their review seconds and their submit seconds. The timer lowers the
 * seconds locally, and both the tick and the cell setup read them through secondsLeft.
 */
#include "Bounty/Hall/AssignmentRecordView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/AssignmentRecordCell.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PagedRefresh.h"

#include <QPointer>

namespace {
// Registration and dequeueing must use the same identifier: the cast in cellForRowAtIndexPath
// relies on its factory building only AssignmentRecordCell.
const QString recordCellId = QStringLiteral("cell");
}

// The order matters: the table is placed below the tab strip, and countDown uses the table, so
// both exist before the timer starts. The first load runs last, with the initial moneyRewardType
// of 0.
AssignmentRecordView::AssignmentRecordView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */)
    : ShareView(frame, 1)
{
    setTitleName(QStringLiteral("任务记录"));
    setIsBackBtn(true);
    createTabs();
    createTableView();
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, [this] { countDown(); });
    timer->start(1000, true);
    getData(cursor.reload());
}

void AssignmentRecordView::createTabs()
{
    const double W = Kit::Screen::width();
    buttonView = new Kit::View(QRectF(0, topImageView->frame().bottom(), W, 40), this);
    buttonView->setBackgroundColor(Qt::white);
    buttonView->show();
    const QStringList titles = BountyTakingRules::recordTabTitles();
    for (int i = 0; i < titles.size(); ++i) {
        // The column width is fixed at a fifth of the screen, so the strip fits exactly five
        // titles; another number of titles needs a change here and in the indicator sums.
        auto *button = new Kit::Button(QRectF(W / 5 * i, 0, W / 5, 40), buttonView);
        button->setTitle(titles.at(i));
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::red, Kit::ControlState::Selected);
        button->setSelected(i == 0);
        button->addTarget(this, [this, i] { BtnClick(i); });
        button->show();
        btnMutArray.append(button);
    }
    auto *line = new Kit::View(QRectF(0, buttonView->frame().bottom(), W, 1), this);
    line->setBackgroundColor(QColor(221, 221, 221));
    line->show();
    // The indicator is centred in its column and covers the lowest 2 of the strip. With W = 375 a
    // column is 75 wide and the indicator 57.5, so it starts at 37.5 - 28.75 = 8.75. BtnClick
    // repeats this sum with the column's offset, and the two must agree.
    const double width = W / 10 + 20;
    hView = new Kit::View(QRectF(W / 10 - width / 2, buttonView->frame().bottom() - 2, width, 2), this);
    hView->setBackgroundColor(Qt::red);
    hView->show();
}

void AssignmentRecordView::createTableView()
{
    const double W = Kit::Screen::width();
    const double top = buttonView->frame().bottom() + 5;
    tableView = new Kit::TableView(QRectF(0, top, W, Kit::Screen::height() - top), Kit::TableViewStyle::Plain, this);
    tableView->setBackgroundColor(QColor(240, 240, 240));
    tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    tableView->registerCellFactory(recordCellId, [](const QString &id) -> Kit::TableViewCell * { return new AssignmentRecordCell(id); });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    tableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    tableView->show();
}

// Tapping the tab already selected reloads it too. The rows of the former tab stay in the table
// until a reply replaces them.
void AssignmentRecordView::BtnClick(int tab)
{
    const double W = Kit::Screen::width();
    for (int i = 0; i < btnMutArray.size(); ++i)
        btnMutArray.at(i)->setSelected(i == tab);
    // Set before getData, which copies it into the request's state parameter.
    moneyRewardType = BountyTakingRules::recordTabState(tab);
    const double width = W / 10 + 20;
    const QRectF target(W / 5 * tab + W / 10 - width / 2, buttonView->frame().bottom() - 2, width, 2);
    // The animation block holds a QPointer, so it does nothing if the indicator has been destroyed
    // by the time it runs.
    QPointer<Kit::View> indicator(hView);
    Kit::animate(0.1, [indicator, target] {
        if (indicator)
            indicator->setFrame(target);
    });
    // A reply of the tab left behind is dropped: the reload starts a new generation.
    PagedRefresh::resetNoMoreData(tableView);
    getData(cursor.reload());
}

void AssignmentRecordView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        PagedRefresh::resetNoMoreData(tableView);
        getData(cursor.reload());
        return;
    }
    // Without a request from the cursor no reply will come to end the refresh controls, so they
    // are ended here.
    if (const auto request = cursor.next())
        getData(*request);
    else
        PagedRefresh::end(tableView, false);
}

// The request is captured by value and goes back to the cursor with the reply, which is how a late
// reply is told from a current one.
void AssignmentRecordView::getData(const PageCursor::Request &request)
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, request](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        AssignmentRecordModelList received;
        // Entries that fromJson does not turn into a record are skipped, and a Data value that is
        // no list leaves the received list empty.
        if (verdict.answered && data.typeId() == QMetaType::QVariantList) {
            for (const QVariant &item : data.toList())
                if (auto record = AssignmentRecordModel::fromJson(item))
                    received.append(std::move(record));
        }
        // Both times are read once per record on arrival; from then on countDown lowers these
        // copies and the records stay untouched.
        QList<qint64> review;
        QList<qint64> submit;
        for (const auto &record : received) {
            review.append(record->reviewSeconds());
            submit.append(record->submitSeconds());
        }
        // The lists change only after the cursor has judged the reply. A stale one returns without
        // touching the table or its refresh controls, which belong to the newer request. A failed
        // one keeps the rows already loaded.
        switch (cursor.take(request, verdict.answered, received.size())) {
        case PageCursor::Outcome::Stale: return;
        case PageCursor::Outcome::Failed:
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            PagedRefresh::end(tableView, false);
            return;
        case PageCursor::Outcome::Replaced:
            dataMutArray = received;
            timeMutArray = review;
            timeMutArray2 = submit;
            break;
        // All three lists grow by the same number of entries, so an index stays valid across them:
        // after a first page of 10, the first new record and its two times are all at index 10.
        case PageCursor::Outcome::Appended:
            dataMutArray.append(received);
            timeMutArray.append(review);
            timeMutArray2.append(submit);
            break;
        case PageCursor::Outcome::NoMore: break;
        }
        tableView->reloadData();
        // Only a reply without records passes true; a short page of 7 still passes false.
        PagedRefresh::end(tableView, received.isEmpty());
    };
    ++requests;
    lastParams = { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_reward_task_join_list") },
                   { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                   { QStringLiteral("curPage"), request.page },
                   { QStringLiteral("pageSize"), pageSize },
                   { QStringLiteral("state"), moneyRewardType } };
    // Sent last, when the completion is already in place to receive the reply.
    net->RequestData(173, lastParams);
}

// The record's state picks which of the two lists applies. QList::value returns a null record or 0
// for an index out of range, so a row that no longer exists gives 0 instead of failing.
qint64 AssignmentRecordView::secondsLeft(int row) const
{
    const auto record = dataMutArray.value(row);
    if (!record)
        return 0;
    switch (BountyTakingRules::recordCountdown(record->stateValue())) {
    case BountyTakingRules::Countdown::Review: return timeMutArray.value(row);
    case BountyTakingRules::Countdown::Submit: return timeMutArray2.value(row);
    case BountyTakingRules::Countdown::None: return 0;
    }
    return 0;
}

// Both lists tick for all rows, including those off screen and those whose state shows no
// countdown. A value of 2 goes to 1, then 0, and stays there, which hides the label.
void AssignmentRecordView::countDown()
{
    for (qint64 &value : timeMutArray)
        if (value > 0)
            --value;
    for (qint64 &value : timeMutArray2)
        if (value > 0)
            --value;
    // Only the rows on screen show a time; the others take theirs when they come into view.
    const QList<Kit::IndexPath> visible = tableView->indexPathsForVisibleRows();
    // The cast gives null when there is no cell of this class for the path, and that row is
    // skipped.
    for (const Kit::IndexPath &path : visible)
        if (auto *cell = qobject_cast<AssignmentRecordCell *>(tableView->cellForRowAtIndexPath(path)))
            cell->setSecondsLeft(secondsLeft(path.row));
}

// The timer stops before the base class closes the page, so no further tick reaches the table.
void AssignmentRecordView::back()
{
    timer->stop();
    ShareView::back();
}

int AssignmentRecordView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

double AssignmentRecordView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Must match the cell's layout: its white box ends at 143, and the other 5 are the grey gap
    // between rows.
    return 148;
}

Kit::TableViewCell *AssignmentRecordView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<AssignmentRecordCell *>(table->dequeueReusableCellWithIdentifier(recordCellId, indexPath));
    // The model goes in first and the seconds after it, which together renew all parts of a reused
    // cell. A row without a record leaves the cell as it was dequeued.
    if (const auto record = dataMutArray.value(indexPath.row)) {
        cell->setModel(*record);
        cell->setSecondsLeft(secondsLeft(indexPath.row));
    }
    return cell;
}

void AssignmentRecordView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto record = dataMutArray.value(indexPath.row);
    if (!record)
        return;
    const QString detail = MoneyRewardModel::text(record->rewardID);
    // Type 0 opens the one detail page, any other value the other; both get the same arguments.
    if (MoneyRewardModel::whole(record->type, 0) == 0)
        ShareView::open<MoneyRewardView>(Kit::Screen::bounds(), 1, QString(), detail, 1);
    else
        ShareView::open<MoneyRewardMoreView>(Kit::Screen::bounds(), 1, QString(), detail, 1);
}
