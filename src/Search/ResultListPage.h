#pragma once

#include "Common/Models/PMInfo.h"
#include "Search/ResultListRules.h"

#include <QVariantMap>
#include <functional>

class QObject;
class ShareView;
namespace Kit {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}

// The goods table the result pages share: plain, full width from the bottom of the top bar to
// the bottom of the screen, an empty footer view, pull-down (true) and load-more (false).
namespace ResultListPage {

Kit::TableView *addGoodsTable(ShareView *page, Kit::TableViewDataSource *dataSource,
                              Kit::TableViewDelegate *delegate, std::function<void(bool isPullDown)> refresh);
// Ends the pull-down and the footer's loading; `noMoreData` leaves the footer in that state.
void endLoading(Kit::TableView *table, bool noMoreData);
// A pull-down or sort change: load-more works again.
void liftNoMoreData(Kit::TableView *table);

// Sends request 44 for the ticket's page (the parameters without "offset") and takes its reply
// onto `goods` and `table`: goods appended, an answered page without goods ends the list, a
// failure says why and leaves the page to be asked again. Replies overtaken by a pull-down or
// sort change are dropped. `context` owns the list, the load state and the table.
void loadGoodsPage(QObject *context, QVariantMap params, const ResultListRules::Ticket &ticket,
                   ResultListRules::PagedLoad *load, PMInfoList *goods, Kit::TableView *table);

// Asks for the goods-page address template (request 48 "produbasecturl"); `done` runs with a
// non-empty one while `context` lives.
void withGoodsPageAddress(QObject *context, std::function<void(const QString &)> done);

} // namespace ResultListPage
