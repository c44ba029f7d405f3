#pragma once

#include "Common/PageCursor.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Promotion/Models/PartnerInfo.h"

#include <QVariant>

namespace Kit {
class Button;
class Label;
class View;
} // namespace Kit

// 我的伙伴: the user's close partners a page at a time under the two levels' counts and what they
// brought in; or, opened with a partner, that partner's partners. A user without partners gets
// the invitation prompt instead. Pages go by the last row's seller id; a load made before the
// latest pull-down is dropped when it comes back.
class PartnerView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The partner record (std::shared_ptr<PartnerInfo>), or nothing for the user's own page.
    PartnerView(const QRectF &frame, const QVariant &info);

    // true: empty the list and load the first page; false: the page after the last row (nothing
    // when there is no row to go from).
    void refreshViewBeginRefreshing(bool pullDown);
    // Sends the request of this page for the rows after `downId`.
    void loadAndRefreshData(qint64 downId);
    // Opens the partner invitation.
    void BtnClicked();

    static std::array<qint64, 4> getLevel(qint64 level);
    // The level icons in an 80 × 5 view (made with new; the caller adds it).
    static Kit::View *GetLevelView(qint64 level);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QVariant Info;
    std::shared_ptr<PartnerInfo> partnerInfo;
    Kit::TableView *PNTableView = nullptr;
    Kit::View *view = nullptr; // the summary panel (own page)
    Kit::Label *label2 = nullptr;
    Kit::Label *label3 = nullptr;
    Kit::Label *label4 = nullptr;
    Kit::Label *label5 = nullptr;
    Kit::Label *label6 = nullptr;
    PartnerInfoList partners;
    // The invitation prompt once the user turned out to have no partners.
    Kit::View *emptyView = nullptr;
    Kit::Button *inviteButton = nullptr;
    // Requests sent and replies taken, stale ones included (tests wait for them).
    int requests = 0;
    int replies = 0;
    QList<qint64> sentDownIds;

private:
    void send(const PageCursor::Request &request);
    void takeOwnPage(const PageCursor::Request &request, const QVariant &reply);
    void takePartnerPage(const PageCursor::Request &request, const QVariant &reply, bool succ);
    void takeRows(const PageCursor::Request &request, const PartnerInfoList &rows);
    void showEmptyState();

    PageCursor m_cursor { 1, 0 };
};
