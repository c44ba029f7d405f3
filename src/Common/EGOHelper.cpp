/*
 * Adds a pull-down refresh control and a pull-up load control to a scroll view and runs the
 * owner's callbacks when one is triggered. The scroll handlers pass the list's events to the
 * controls, a control reports back through egoRefreshTableHeaderDidTriggerRefresh, and that runs
 * refreshData or reLoadData. The flag reloading spans the time from the trigger to
 * doneLoadingTableViewData, which closes the control. That finish comes from a timer, not from the
 * callbacks.
 */
#include "Common/EGOHelper.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"

#include <QTimer>
#include <algorithm>

namespace {
const QColor kControlGrey = Kit::RGBColor(215, 215, 215);
}

// Type 0 adds the top control, 1 the bottom one, 2 both; other values add none. The list is the
// QObject parent and so deletes the helper with itself.
EGOHelper::EGOHelper(Kit::ScrollView *tableView, int type)
    : QObject(tableView)
    , EGOTableView(tableView)
{
    if (type == 0 || type == 2)
        addRefreshEGO();
    if (type == 1 || type == 2)
        addLoadEGO();
}

EGOHelper::~EGOHelper()
{
    // The controls stay in the list; they must not call a helper that is gone.
    if (EGORefreshView && EGORefreshView->delegate == this)
        EGORefreshView->delegate = nullptr;
    // Comparing with this leaves a control alone that has meanwhile been given another delegate.
    if (EGOLoadView && EGOLoadView->delegate == this)
        EGOLoadView->delegate = nullptr;
}

void EGOHelper::addRefreshEGO()
{
    if (!EGOTableView)
        return;
    const double h = EGOTableView->bounds().height();
    // The control sits one list height above the content, so it is out of sight until the list is
    // pulled down.
    auto *view = new EGORefreshTableHeaderView(QRectF(0, -h, Kit::Screen::width(), h), 0);
    view->setStringsForNormal(QStringLiteral("下拉刷新"), QStringLiteral("释放加载"),
                              QStringLiteral("正在加载..."), QStringLiteral("最近刷新:"));
    view->setEGOBackGroundColor(kControlGrey);
    view->delegate = this;
    EGOTableView->addSubview(view);
    EGORefreshView = view;
}

void EGOHelper::addLoadEGO()
{
    if (!EGOTableView)
        return;
    const double h = EGOTableView->bounds().height();
    // Short content must not bring the control into view: with content 300 high in a list of 600
    // it starts at 600, with content 1500 high at 1500.
    const double y = std::max(EGOTableView->contentSize().height(), h);
    auto *view = new EGORefreshTableHeaderView(QRectF(0, y, Kit::Screen::width(), h), 1);
    view->setStringsForNormal(QStringLiteral("上拉加载"), QStringLiteral("释放加载"),
                              QStringLiteral("正在加载..."), QStringLiteral("最近加载:"));
    view->setEGOBackGroundColor(kControlGrey);
    view->delegate = this;
    view->refreshLastUpdatedDate();
    EGOTableView->addSubview(view);
    EGOLoadView = view;
}

// Call this after the content height changes; otherwise the bottom control stays where the content
// used to end.
void EGOHelper::reLoadEGOLoadView(Kit::ScrollView *scrollView)
{
    if (!EGOLoadView || !EGOTableView || !scrollView)
        return;
    const double h = EGOTableView->bounds().height();
    const double y = std::max(EGOTableView->contentSize().height(), h);
    EGOLoadView->setFrame(QRectF(0, y, Kit::Screen::width(), scrollView->bounds().height()));
}

void EGOHelper::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // Only the bottom control follows the scroll; the top one reacts at the release.
    if (EGOLoadView)
        EGOLoadView->egoRefreshScrollViewDidScroll(scrollView);
}

void EGOHelper::scrollViewDidEndDragging(Kit::ScrollView *scrollView, bool)
{
    if (!scrollView)
        return;
    // Kept for EGOLoadData, which compares this view's content height with its frame.
    m_ScrollView = scrollView;
    const double y = scrollView->contentOffset().y();
    if (y < 0) {
        if (EGORefreshView)
            EGORefreshView->egoRefreshScrollViewDidEndDragging(scrollView);
        return;
    }
    const double overflow = scrollView->contentSize().height() - scrollView->bounds().height();
    // Content 1500 high in a list of 600 can scroll to 900, so a release beyond 900 counts as a
    // pull. Content that fits has no such end, and the trigger distance stands in for it.
    const double limit = overflow > 0 ? overflow : EGORefreshTableHeaderView::kTriggerDistance;
    if (y > limit && EGOLoadView)
        EGOLoadView->egoRefreshScrollViewDidEndDragging(scrollView);
}

void EGOHelper::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView *view)
{
    // A trigger during a running load starts no second one; it only schedules another finish.
    if (reloading) {
        scheduleDone(kFinishDelayMs);
        return;
    }
    // The flag must be set before the finish is scheduled, because doneLoadingTableViewData
    // returns at once while it is clear.
    reloadTableViewDataSource();
    if (view && view->pullDirection != 0)
        EGOLoadData();
    else
        EGORefreshData();
}

bool EGOHelper::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView *)
{
    return reloading;
}

void EGOHelper::reloadTableViewDataSource() { reloading = true; }

void EGOHelper::EGORefreshData()
{
    if (ShareMethod::getNetStatus() && refreshData)
        refreshData();
    // Scheduled even when there is no network or no callback, so that reloading is cleared again.
    scheduleDone(kFinishDelayMs);
}

void EGOHelper::EGOLoadData()
{
    if (reLoadData)
        reLoadData();
    // Content taller than the frame keeps the control in its loading state for the delay.
    // Otherwise the finish runs on the next pass of the event loop, after the calling control has
    // returned.
    if (m_ScrollView && m_ScrollView->contentSize().height() > m_ScrollView->frame().height())
        scheduleDone(kFinishDelayMs);
    else
        QTimer::singleShot(0, this, [this] { doneLoadingTableViewData(); });
}

void EGOHelper::scheduleDone(int ms)
{
    Kit::Timer::singleShot(ms, this, [this] { doneLoadingTableViewData(); });
}

void EGOHelper::doneLoadingTableViewData()
{
    // Several finishes may be pending; the first clears the flag and later ones stop here unless a
    // new load has begun.
    if (!reloading || !EGOTableView)
        return;
    reloading = false;
    // The offset tells which control to close: above the content's start the top one, past it the
    // bottom one.
    const double y = EGOTableView->contentOffset().y();
    if (y < 0) {
        if (EGORefreshView) {
            EGORefreshView->egoRefreshScrollViewDataSourceDidFinishedLoading(EGOTableView);
            EGORefreshView->refreshLastUpdatedDate();
        }
    } else if (y > 0) {
        if (EGOLoadView)
            EGOLoadView->egoRefreshScrollViewDataSourceDidFinishedLoading(EGOTableView);
    }
}
