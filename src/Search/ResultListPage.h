#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"
#include "Search/ResultListRules.h"

#include <QVariantMap>
#include <functional>
#include <optional>

namespace Kit {
class Button;
}

// What the goods result pages share: the goods table (plain, full width from the bottom of the
// top bar to the bottom of the screen, an empty footer view, pull-down and load-more), the goods
// listed ten a page, rows of 125 points, and the taps on a row and on its cart. A page says how
// a page of goods is asked for (sureOKClicked) and what a row and a cart open.
class ResultListPage : public ShareView,
                       public Kit::TableViewDataSource,
                       public Kit::TableViewDelegate,
                       public HouseVCCellDelegate
{
    Q_OBJECT

public:
    explicit ResultListPage(const QRectF &frame);

    // Pull-down (true): the list starts again from page 1; load-more (false): the next page.
    void refreshViewBeginRefreshing(bool isPullDown);
    // Asks the ticket's page of goods.
    virtual void sureOKClicked(const ResultListRules::Ticket &ticket) = 0;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void btnClick(ShareButton *button) override;

    PMInfoList DataSource;
    Kit::TableView *TableView = nullptr;
    ResultListRules::PagedLoad load;

protected:
    void addGoodsTable();
    // The search icon (tag 10001) at the right of the top bar.
    Kit::Button *addSearchButton(std::function<void()> tapped);
    // Empties the list and asks page 1 of a new generation: replies to earlier loads are
    // dropped and load-more works again (a pull-down, a sort change).
    void restartList();

    // What a tapped row and a tapped cart open.
    virtual void openRow(const std::shared_ptr<PMInfo> &goods) = 0;
    virtual void openCart(const std::shared_ptr<PMInfo> &goods) = 0;

    // Sends request 44 with the parameters and the ticket's "offset" and takes its reply.
    void loadGoodsPage(QVariantMap params, const ResultListRules::Ticket &ticket);
    // A reply to the ticket's page: goods (appended; none ends the list), or a failure with what
    // to tell the user; the failed page is asked again by the next load-more. Replies overtaken
    // by a pull-down or sort change are dropped.
    void takeGoods(const ResultListRules::Ticket &ticket, const PMInfoList &page);
    void takeFailure(const ResultListRules::Ticket &ticket, const std::optional<QString> &notice);
    // Ends the pull-down and the footer's loading; `noMoreData` leaves the footer in that state.
    void endLoading(bool noMoreData);

    // Asks for the goods-page address template (request 48 "produbasecturl"); `done` runs with
    // an http(s) template while the page lives. Without one the user is told why.
    void withGoodsPageAddress(std::function<void(const QString &addressTemplate)> done);
};
