#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/MarketingMessageRules.h"
#include "Messages/OrderMessageFromPush.h"

#include <QHash>

// The seller's marketing messages (its openers title it "营销学院"): one card per section under
// a strip with the message's time, read anew at every load (pull-down and pull-up alike) and
// never stored. A card with a link opens it in the discovery web page.
class ShopMarketCenterView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    ShopMarketCenterView(const QRectF &frame, qint64 showType);

    // Request 101 "get_marketing_mess" for the logged-in seller.
    void GetDataFromNet();
    // Pull-down (true) and pull-up (false) both load the whole list again.
    void refreshViewBeginRefreshing(bool pullDown);
    // Closing also tells the pages with unread marks to recount.
    void back() override;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *remotePushListTabView = nullptr;
    MarketingMessageRules::Entries DataSource;

private:
    void readReply(const QVariant &reply);
    // The content height a card of the section last fitted, kept while its card is out of
    // sight so that rows do not jump as cards come and go.
    QHash<int, double> m_fittedHeights;
    // The cards of the entries, read once per load (none for an empty entry).
    QList<std::optional<OrderMessageFromPush>> m_cards;
    const OrderMessageFromPush *cardAt(int section) const;
};
