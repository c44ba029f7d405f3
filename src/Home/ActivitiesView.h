#pragma once

#include "Common/ShareView.h"
#include "Home/Models/DiscoveryItem.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <memory>

class NoticeModel;
class ShopAndGoodsShareView;
class TextFlowView;
class WealthTask;
namespace Kit {
class Control;
class ImageView;
class Label;
class ScrollView;
class Timer;
class WebView;
}

// 发现: the discovery tab page. Made once for the stored seller type: the feed (three picture
// tiles under an optional notice, then the gift-show and article list with likes and shares)
// or, for seller types 1 and 3, the daily price report (每日报价) under a notice strip that
// hides itself after the server's time. Both load the feed once and keep a seasonal notice
// (kind 4) as the global notice. The activity strip of wealth-task shortcuts and a few
// navigation operations are offered for callers.
class ActivitiesView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit ActivitiesView(const QRectF &frame);
    ~ActivitiesView() override;

    bool isReport() const { return m_report; }

    // The feed request (no loading indicator) and the feed shown from the last reply.
    void loadDiscoveryView();
    void bindData();
    // A feed reply as the service client hands it on: [entries, notice] and the success flag.
    void feedReply(const QVariant &data, bool succ);
    // The same request; the reply is applied in place, reloading only what changed.
    void refreshData();

    // The entries of the last feed that the list shows; nothing before the first feed.
    DiscoveryItemList getTableViewData() const;
    std::shared_ptr<DiscoveryItem> getItemBYTypeID(int imgType) const;
    static std::shared_ptr<DiscoveryItem> getItemBYTypeID(int imgType, const DiscoveryItemList &source);
    static std::shared_ptr<DiscoveryItem> getItemBYID(int id, const DiscoveryItemList &source);
    // Opens an entry by its type_id.
    void IMGGoView(const std::shared_ptr<DiscoveryItem> &item);

    // Tile taps: the first entry of img_type 1, 2 and 3.
    void QDClick4();
    void QDClick5();
    void QDClick6();
    // Row buttons; the sender's tag is its row.
    void Like(Kit::Control *sender);
    void Share(Kit::Control *sender);
    void HideShare();
    // Notice taps.
    void NoticeIMGClick();
    void ShowMessage();
    // The report strip's end: hidden for good and the report page moved up.
    void timerAction1();
    void timerAction();

    // The activity strip and its wealth-task shortcuts.
    void loadActivityView();
    void GoTask(Kit::Control *sender);
    void QDClick3();
    std::shared_ptr<WealthTask> getActivityData(int typeId) const;
    void ShakeBack();
    void segmentAction(int selectedIndex);
    void HideNoticeView();
    // Kept for callers; they do nothing.
    void QDClick1() { }
    void QDClick2() { }
    void BigPass() { }
    void CreatUI() { }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    static constexpr int TopIMGTag = 10086;
    static constexpr int AlertIconTag = 5000;

    // Feed variant.
    Kit::ScrollView *mainScorllView = nullptr;
    Kit::TableView *discoveryView = nullptr;
    Kit::View *BGHeadView = nullptr;
    Kit::View *headView = nullptr;
    QPointer<Kit::View> TopTextView;
    QPointer<TextFlowView> flowView;
    QPointer<Kit::ImageView> TopIMGView;
    // The last feed (all entries, reply order) and its notice.
    DiscoveryItemList m_items;
    std::shared_ptr<NoticeModel> model;

    QPointer<ShopAndGoodsShareView> _ShareView;
    QPointer<Kit::View> _SubmitView;
    QPointer<Kit::Control> LikeControl;

    // Report variant.
    Kit::WebView *webView = nullptr;
    Kit::Label *_alertLabel = nullptr;
    Kit::ImageView *alertIcon = nullptr;
    qint64 _show_time = 0;
    qint64 _flag = 0;
    QPointer<Kit::Timer> timer;

    // Activity strip (pane 2).
    Kit::ScrollView *activityScroll = nullptr;
    QList<std::shared_ptr<WealthTask>> activityData;

private:
    void setItems(const DiscoveryItemList &items);
    void FindCommon();
    void FindShopAndPopularize();
    void createShareView();
    void showNotice();
    void setHeaderHeight(double noticeHeight);
    void loadTile(const std::shared_ptr<DiscoveryItem> &item);
    Kit::ImageView *tile(int imgType) const;
    // The feed reply: entries and notice; false when the reply is not a feed.
    bool takeFeed(const QVariant &data, DiscoveryItemList *items, std::shared_ptr<NoticeModel> *notice) const;
    void reportReply(const QVariant &reply, bool succ);
    void stopTimer();
    void ShareShow();
    // A guest gets the login page; `again` runs after a successful login.
    bool guestLogsIn(std::function<void()> again);

    bool m_report = false;
    // The listed entries of m_items (nothing before the first feed).
    DiscoveryItemList m_listed;
};
