#pragma once

#include "FaultMatrix.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"

#include "Bounty/Hall/JoinUserView.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Bounty/Hall/MoneyRewardCell.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

// The bounty pages' tests: seller 1001's stored login against the sandbox's bounty tasks, the
// hall and the pages it opens, and looks at what they show.
struct BountyFixture : MineFixture
{
    BountyFixture() { storeLogin(Sandbox::Seed::seller, 1); }

    MoneyRewardAssignmentView *openHall(int segment = 0)
    {
        return ShareView::open<MoneyRewardAssignmentView>(Kit::Screen::bounds(), segment);
    }

    // Waits until every request the page sent is answered and taken.
    template<class Page> static bool answered(Page *page)
    {
        return TestSupport::waitFor([page] {
            return page->replies == page->requests && Singleton::shareInstance()->loadingCount() == 0;
        }) && TestSupport::runQueued();
    }

    static QStringList taskIds(const MoneyRewardModelList &rows)
    {
        QStringList out;
        for (const auto &row : rows)
            out << MoneyRewardModel::text(row->moneyRewardID);
        return out;
    }

    // The task ids of an order as the sandbox lists them, page by page.
    QStringList expectedIds(int order, int pages)
    {
        const char *sort = order == 2 ? "create_time DESC, id DESC" : order == 3 ? "amount DESC, id DESC" : "hots DESC, id DESC";
        QStringList out;
        for (const QVariantMap &row : sandbox.server().store().all(
                 QStringLiteral("SELECT id FROM reward_tasks WHERE publish_state = 1 AND pay_status = 1 ORDER BY %1 LIMIT ?")
                     .arg(QLatin1String(sort)),
                 { pages * 10 }))
            out << row.value(QStringLiteral("id")).toString();
        return out;
    }

    static void loadMore(Kit::TableView *list) { list->refreshFooter()->beginRefreshing(); }
    static void pullDown(Kit::TableView *list) { list->refreshHeader()->beginRefreshing(); }

    // A refusal of the next `times` requests of an action.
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

    template<class Page> Page *topOf() const
    {
        const auto pages = root()->findChildren<Page *>(QString(), Qt::FindDirectChildrenOnly);
        return pages.isEmpty() ? nullptr : pages.last();
    }
};
