/*
 * Brings a list's pull controls to rest after a load and rearms them before a reload. Either
 * control may be absent, and is then skipped.
 */
#include "Shop/Setup/PagedRefresh.h"

#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"

namespace PagedRefresh {

void end(Kit::ScrollView *list, bool noMoreData)
{
    if (auto *header = list->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
    if (auto *footer = list->refreshFooter()) {
        // The end of the list is set even on an idle footer, since a reload can also bring the
        // last rows.
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else if (footer->isRefreshing())
            footer->endRefreshing();
    }
}

void resetNoMoreData(Kit::ScrollView *list)
{
    if (auto *footer = list->refreshFooter())
        footer->resetNoMoreData();
}

} // namespace PagedRefresh
