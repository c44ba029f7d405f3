#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Promotion/Models/BountyInfo.h"

// 财富: the app-promotion tasks as tab content, under the headings "APP推广" and "达标奖励". It
// asks for the wealth task list but no request of the services answers with app-promotion
// tasks, so the list stays empty; a tapped task opens its app's page over this one.
class RewardView : public ::ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit RewardView(const QRectF &frame);

    void loadAndRefreshData();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *AppsTV = nullptr;
    QList<std::shared_ptr<BountyInfo>> bounties;
    // Replies taken (tests wait for them).
    int replies = 0;
    int listsTaken = 0; // of them, the lists the services gave


private:
    void build();
};
