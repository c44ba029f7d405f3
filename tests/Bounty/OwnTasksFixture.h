#pragma once

#include "PublishFixture.h"

#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Bounty/Hall/TaskAnnouncementPanel.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Hall/TaskAnnouncementView.h"
#include "Kit/ImageView.h"
#include "Kit/ProgressHUD.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/TableView.h"
#include "sandbox/Fault.h"

// The publisher's own tasks as merchant 1002 meets them: the hall opened on its publish tab, the
// list inside it, and the panels of its rows.
struct OwnTasksFixture : PublishFixture
{
    TaskAnnouncementView *openOwnTasks()
    {
        hall = ShareView::open<MoneyRewardAssignmentView>(Kit::Screen::bounds(), 0);
        TestSupport::click(static_cast<Kit::Button *>(hall->topImageView->viewWithTag(MoneyRewardAssignmentView::publishTabTag)));
        TaskAnnouncementView *list = hall->taskView;
        return list && answered(list) ? list : nullptr;
    }

    // The ids of a tab's rows, in order.
    static QList<qint64> ids(const TaskAnnouncementModelList &rows)
    {
        QList<qint64> out;
        for (const auto &row : rows)
            out << row->id.toLongLong();
        return out;
    }

    // The ids the sandbox lists for the merchant in a tab, newest first, for `pages` pages.
    QList<qint64> expectedIds(const QString &states, int pages)
    {
        QList<qint64> out;
        for (const QVariantMap &row : sandbox.server().store().all(
                 QStringLiteral("SELECT id FROM reward_tasks WHERE publisher_id = 1002 %1 "
                                "ORDER BY COALESCE(create_time, '') DESC, id DESC LIMIT ?").arg(states),
                 { pages * 10 }))
            out << row.value(QStringLiteral("id")).toLongLong();
        return out;
    }

    // The list position of a task in the tab shown; -1 when it is not listed.
    static int positionOf(TaskAnnouncementView *list, qint64 id)
    {
        return int(ids(list->dataMutArray()).indexOf(id));
    }

    // The panel under the task's row, scrolled into sight.
    static TaskAnnouncementPanel *panelOf(TaskAnnouncementView *list, qint64 id)
    {
        const int position = positionOf(list, id);
        if (position < 0)
            return nullptr;
        Kit::TableView *table = list->table(list->moneyRewardType);
        table->scrollToRowAtIndexPath(Kit::IndexPath { position, 0 }, Kit::TableViewScrollPosition::Top, false);
        TestSupport::runQueued();
        // The loading indicator keeps the screen from touches until it is gone.
        TestSupport::waitFor([table] {
            flush();
            return table->window()->findChildren<Kit::ProgressHUD *>().isEmpty();
        });
        for (auto *panel : table->findChildren<TaskAnnouncementPanel *>())
            if (panel->mainButton->tag() == position + TaskAnnouncementRules::mainButtonTagBase && panel->isVisible())
                return panel;
        return nullptr;
    }

    static void loadMore(Kit::TableView *table) { table->refreshFooter()->beginRefreshing(); }
    static void pullDown(Kit::TableView *table) { table->refreshHeader()->beginRefreshing(); }

    void refuse(const QString &action, int times = 1)
    {
        Sandbox::Fault fault;
        fault.service = QStringLiteral("RewardTaskService");
        fault.action = action;
        fault.mode = Sandbox::Fault::Mode::Code;
        fault.code = QStringLiteral("9999");
        fault.message = TestSupport::FaultMatrix::serverMessage();
        fault.times = times;
        sandbox.server().addFault(fault);
    }

    QPointer<MoneyRewardAssignmentView> hall;
};
