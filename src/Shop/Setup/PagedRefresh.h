#pragma once

namespace Kit {
class ScrollView;
}

// The pull controls of a paged list after a load: the pull-down and a running load-more come
// to rest, or the load-more stops for good (until a reload) when the list has no more rows.
namespace PagedRefresh {

void end(Kit::ScrollView *list, bool noMoreData);
// Before a reload: the load-more may ask for pages again.
void resetNoMoreData(Kit::ScrollView *list);

} // namespace PagedRefresh
