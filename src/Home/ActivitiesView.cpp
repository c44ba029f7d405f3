/*
 * Builds the discovery page in one of two shapes, fixed at construction by the stored seller type:
 * a picture-and-list feed, or a web report under a yellow strip. The feed path runs from
 * loadDiscoveryView or refreshData through takeFeed, which unpacks the reply, to setItems and the
 * views. m_items and m_listed are replaced together, and a row number, an index into m_listed and
 * a row button's tag are the same number. The feed views stay null in the report shape, so code
 * that both shapes can reach tests them first. Like, share and picture-notice taps pass a login
 * gate that runs them again afterwards.
 */
#include "Home/ActivitiesView.h"

#include "Account/LoginGate.h"
#include "Activities/Lottery/SpringPartyWebView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/TextFlowView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Home/DiscoveryFeedCell.h"
#include "Home/DiscoveryRules.h"
#include "Home/DiscoveryTaskShortcuts.h"
#include "Home/Models/NoticeModel.h"
#include "Home/TopicWebView.h"
#include "Kit/AlertView.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Kit/WebView.h"
#include "Messages/DiscoveryWebView.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "Platform/AnalyticsClient.h"
#include "Points/ScoreGoodsInfo.h"
#include "Promotion/Models/WealthTask.h"
#include "Wallet/CaseDoughView.h"

namespace {

const QColor headGrey = Kit::RGBColor(240, 240, 240);

// A clear control over a view, so that one tap on the view acts.
Kit::Control *tapArea(Kit::View *view, QObject *context, std::function<void()> action)
{
    view->setUserInteractionEnabled(true);
    // The area takes the view's bounds as they are now and does not follow a later resize. A view
    // that grows afterwards needs its area's frame set again, as the picture notice does.
    auto *area = new Kit::Control(view->bounds());
    area->addTarget(context, std::move(action));
    view->addSubview(area);
    return area;
}

QVariantMap giftParams(const char *action, int giftId)
{
    // The action goes through fromLatin1, so it must be plain Latin-1 text. Like and Share both
    // send this map with request 126 and differ in the action alone.
    return { { QStringLiteral("ActivityAction"), QString::fromLatin1(action) },
             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
             { QStringLiteral("gift_id"), giftId } };
}

} // namespace

ActivitiesView::ActivitiesView(const QRectF &frame)
    : ShareView(frame)
{
    setIsSP(true);
    _flag = 0;
    // Settled before anything is built, because the next branch and the null tests further down
    // depend on the shape chosen here.
    m_report = DiscoveryRules::isReportVariant(Kit::defaults().objectForKey(QStringLiteral("seller_type")));
    if (m_report)
        FindShopAndPopularize();
    else
        FindCommon();

    const double W = Kit::Screen::width();
    // FindCommon is what makes this scroll view, so the test also means "feed shape". Pane 2
    // starts one screen width to the right: on a 375 wide screen it lies at x 375 and shows when
    // the offset is 375.
    if (mainScorllView) {
        activityScroll = new Kit::ScrollView(QRectF(W, 0, W, mainScorllView->frame().height()));
        activityScroll->setBackgroundColor(headGrey);
        mainScorllView->addSubview(activityScroll);
        // A pull sends the feed request again. feedReply ends the refreshing state, so a new way
        // of handling that reply must end it too.
        discoveryView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
            stopTimer();
            loadDiscoveryView();
        }));
    }

    // The strip fills y 60 to 90, just above the place where reportReply puts the web view. It
    // starts hidden, and reportReply shows it once a report has come.
    _alertLabel = new Kit::Label(QRectF(0, 60, W, 30));
    _alertLabel->setBackgroundColor(Kit::RGBColor(255, 243, 145));
    _alertLabel->setFont(Kit::systemFont(12));
    _alertLabel->setTextAlignment(Qt::AlignCenter);
    _alertLabel->setHidden(true);
    addSubview(_alertLabel);
    alertIcon = new Kit::ImageView(QRectF(10, 65, 20, 20));
    alertIcon->setImageNamed(QStringLiteral("提示"));
    alertIcon->setTag(AlertIconTag);
    alertIcon->setHidden(true);
    addSubview(alertIcon);

    // The report shape asks for the feed as well. It has no views to fill, but the reply still
    // stores the entries and can set the global notice.
    loadDiscoveryView();
    createShareView();
}

ActivitiesView::~ActivitiesView()
{
    // The panel and its cover lie on the root view; they go with the page.
    if (_SubmitView)
        _SubmitView->deleteLater();
    // A panel that fell back to lying on this page is destroyed with it as a child. Only one
    // placed on the root view has to be let go here.
    if (_ShareView && _ShareView->parent() != this)
        _ShareView->deleteLater();
}

// Builds the feed shape: a paging scroll view two screens wide, with the table in pane 1 and the
// tiles in the table's header. The top 60 points stay free for the title bar, so a page 667 high
// gets a list 607 high.
void ActivitiesView::FindCommon()
{
    setTitleName(QStringLiteral("发现"));
    const double W = Kit::Screen::width();
    const double listHeight = frame().height() - 60;
    mainScorllView = new Kit::ScrollView(QRectF(0, 60, W, listHeight));
    mainScorllView->setBackgroundColor(Kit::RGBColor(245, 245, 245));
    mainScorllView->setPagingEnabled(true);
    mainScorllView->setBounces(false);
    mainScorllView->setShowsHorizontalScrollIndicator(false);
    // The user never swipes to pane 2; only the page's own operations move there.
    mainScorllView->setContentSize(QSizeF(2 * W, listHeight));
    mainScorllView->setScrollEnabled(false);
    addSubview(mainScorllView);

    // Two nested views make the header. BGHeadView is what the table holds, and headView carries
    // the tiles inside it, so a notice can be put above the tiles by moving headView down without
    // touching each tile.
    BGHeadView = new Kit::View(QRectF(0, 0, W, W));
    BGHeadView->setBackgroundColor(headGrey);
    headView = new Kit::View(QRectF(0, 0, W, W));
    headView->setBackgroundColor(headGrey);
    BGHeadView->addSubview(headView);
    // The order matters: position 0 belongs to img_type 1, position 1 to img_type 2 and position 2
    // to img_type 3. The loop below picks the tap with imgType - 1.
    const std::function<void()> taps[] = { [this] { QDClick4(); }, [this] { QDClick5(); }, [this] { QDClick6(); } };
    for (int imgType = 1; imgType <= 3; ++imgType) {
        auto *picture = new Kit::ImageView(DiscoveryRules::tileFrame(W, imgType));
        picture->setTag(DiscoveryRules::tileTag(imgType));
        tapArea(picture, this, taps[imgType - 1]);
        headView->addSubview(picture);
    }

    discoveryView = new Kit::TableView(QRectF(0, 0, W, listHeight));
    discoveryView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    discoveryView->setBackgroundColor(headGrey);
    discoveryView->setDataSource(this);
    discoveryView->setDelegate(this);
    discoveryView->setTableHeaderView(BGHeadView);
    mainScorllView->addSubview(discoveryView);
}

// Sends only the request and sets the title. The web view is made in reportReply once a good reply
// has come, so until then webView is null and timerAction1 has to test for it.
void ActivitiesView::FindShopAndPopularize()
{
    setTitleName(QStringLiteral("每日报价"));
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool succ, bool) { reportReply(reply, succ); };
    net->RequestData(107, { { QStringLiteral("ActivityAction"), QStringLiteral("get_seller_giftshow") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ActivitiesView::createShareView()
{
    auto *panel = new ShopAndGoodsShareView(SharePanelSlide::startFrame(SharePanelSlide::Panel::Compact));
    // The panel can lie on the root view and the destructor merely schedules its deletion, so its
    // block may still be called after the page is gone. The guarded pointer turns such a call into
    // nothing.
    QPointer<ActivitiesView> self(this);
    panel->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShare();
    };
    // The panel slides over the tab bar, below this page's own frame: it lies on the root view.
    if (Kit::View *root = ShareMethod::getRootView())
        root->addSubview(panel);
    else
        addSubview(panel);
    _ShareView = panel;
}

// ---- The feed

void ActivitiesView::loadDiscoveryView()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) { feedReply(data, succ); };
    net->RequestData(106, { { QStringLiteral("ActivityAction"), QStringLiteral("get_seller_giftshow") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ActivitiesView::feedReply(const QVariant &data, bool succ)
{
    // The pull ends with every reply, a failed one too, so the list never stays pulled.
    if (discoveryView && discoveryView->refreshHeader())
        discoveryView->refreshHeader()->endRefreshing();
    // The reply is unpacked into locals first. A failed or malformed one therefore leaves the
    // entries, the notice and the screen as they were.
    DiscoveryItemList items;
    std::shared_ptr<NoticeModel> notice;
    if (!succ || !takeFeed(data, &items, &notice))
        return;
    setItems(items);
    model = notice;
    bindData();
}

bool ActivitiesView::takeFeed(const QVariant &data, DiscoveryItemList *items,
                              std::shared_ptr<NoticeModel> *notice) const
{
    // The payload has to be a list of exactly two values. Anything that is not a list converts to
    // an empty one and is refused here, while a first value of the wrong type reads as an empty
    // list of entries.
    const QVariantList pair = data.toList();
    if (pair.size() != 2)
        return false;
    *items = pair[0].value<DiscoveryItemList>();
    *notice = pair[1].value<std::shared_ptr<NoticeModel>>();
    // A feed without a notice gets an empty model, so `model` is null only until the first feed
    // has been taken.
    if (!*notice)
        *notice = std::make_shared<NoticeModel>();
    // The seasonal notice is kept for the root controller; a later notice of another kind
    // leaves it.
    if (DiscoveryRules::isSeasonalNotice(notice->get()))
        Singleton::shareInstance()->noticeShowInfo = *notice;
    return true;
}

void ActivitiesView::bindData()
{
    if (!BGHeadView)
        return;
    // The notice comes first because it sets the header's height. A tile for which the feed has no
    // entry is not touched and keeps the picture it had.
    showNotice();
    for (int imgType = 1; imgType <= 3; ++imgType) {
        if (const auto item = DiscoveryRules::shownInTile(m_items, imgType))
            loadTile(item);
    }
    discoveryView->reloadData();
}

// Rebuilds the notice from `model`: the old one goes, the header shrinks to the tiles, then a text
// strip is added at once or a picture once it has loaded. Callers must have checked BGHeadView,
// since the header views are used here without a test.
void ActivitiesView::showNotice()
{
    // Gone from the screen now; the views themselves go at the end of this turn.
    for (Kit::View *old : { static_cast<Kit::View *>(TopIMGView.data()), TopTextView.data() }) {
        if (old) {
            old->setHidden(true);
            old->deleteLater();
        }
    }
    TopIMGView = nullptr;
    TopTextView = nullptr;
    // The flowing text is a child of the strip and is deleted with it, so only the pointer needs
    // clearing.
    flowView = nullptr;
    // With the old notice gone the tiles move back up, until the new notice takes its place.
    setHeaderHeight(0);

    const double W = Kit::Screen::width();
    switch (DiscoveryRules::noticeKind(model.get())) {
    case DiscoveryRules::NoticeKind::None:
        return;
    case DiscoveryRules::NoticeKind::Text: {
        auto *strip = new Kit::View(QRectF(0, 0, W, 30));
        strip->setBackgroundColor(Kit::RGBColor(255, 243, 209));
        auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20));
        icon->setImageNamed(QStringLiteral("提示"));
        strip->addSubview(icon);
        // The text starts right of the icon at x 40 and leaves 10 points at the right edge: on a
        // 375 wide screen it is 325 wide.
        const QRectF textFrame(40, 5, W - 50, 20);
        auto *flow = new TextFlowView(textFrame, QString());
        flow->setFont(Kit::systemFont(12));
        flow->setText(model->show_notice, textFrame);
        // The area covers the text and not the icon beside it, so a tap on the icon does not open
        // the message.
        tapArea(flow, this, [this] { ShowMessage(); });
        strip->addSubview(flow);
        BGHeadView->addSubview(strip);
        TopTextView = strip;
        flowView = flow;
        setHeaderHeight(30);
        return;
    }
    case DiscoveryRules::NoticeKind::Image: {
        // The picture joins the header only once it has come, at the width of the screen.
        auto *picture = new Kit::ImageView(QRectF(0, 0, W, 0));
        picture->setTag(TopIMGTag);
        picture->setHidden(true);
        tapArea(picture, this, [this] { NoticeIMGClick(); });
        BGHeadView->addSubview(picture);
        TopIMGView = picture;
        // Loading can end after another showNotice or HideNoticeView has dropped this picture. The
        // guard is then null or no longer equal to TopIMGView, and the late result must not change
        // the header's height.
        QPointer<Kit::ImageView> guard(picture);
        picture->setImageWithURL(QUrl(model->imgUrl), QStringLiteral("lottery_tow_bg"), [this, guard](bool ok) {
            if (!ok || !guard || guard != TopIMGView)
                return;
            // The size is the pixel size divided by the image's pixel ratio: 750 by 300 pixels at
            // ratio 2 counts as 375 by 150. When no height comes back, the picture stays hidden
            // and the tiles stay at the top.
            const auto height = DiscoveryRules::imageNoticeHeight(Kit::Screen::width(),
                                                                  guard->image().deviceIndependentSize().toSize());
            if (!height)
                return;
            guard->setFrame(QRectF(0, 0, Kit::Screen::width(), *height));
            // The tap area was made while the picture had height 0, so it must be stretched to the
            // new bounds or there would be nothing to tap.
            for (Kit::Control *area : guard->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly))
                area->setFrame(guard->bounds());
            guard->setHidden(false);
            setHeaderHeight(*height);
        });
        return;
    }
    }
}

// Makes room for a notice above the tiles. With a width of 375 and a notice of 30, the tiles start
// at y 30 and the header is 405 high; with 0 it is the plain square again. The table is handed the
// header after the frames change, so that it gets the new height.
void ActivitiesView::setHeaderHeight(double noticeHeight)
{
    const double W = Kit::Screen::width();
    headView->setFrame(QRectF(0, noticeHeight, W, W));
    BGHeadView->setFrame(QRectF(0, 0, W, W + noticeHeight));
    discoveryView->setTableHeaderView(BGHeadView);
}

Kit::ImageView *ActivitiesView::tile(int imgType) const
{
    // Gives null in the report shape, which has no headView, and when the tag does not lead to an
    // image view. loadTile relies on that to skip an entry without a tile.
    return headView ? qobject_cast<Kit::ImageView *>(headView->viewWithTag(DiscoveryRules::tileTag(imgType))) : nullptr;
}

void ActivitiesView::loadTile(const std::shared_ptr<DiscoveryItem> &item)
{
    if (Kit::ImageView *picture = item ? tile(item->img_type) : nullptr)
        picture->setImageWithURL(QUrl(item->displayImage()));
}

// Fetches the feed without disturbing what is unchanged: the new entries are compared with the old
// ones, and just the differing tiles or the list are loaded again. A failed reply changes nothing.
void ActivitiesView::refreshData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) {
        DiscoveryItemList items;
        std::shared_ptr<NoticeModel> notice;
        if (!succ || !takeFeed(data, &items, &notice))
            return;
        model = notice;
        // The report shape has nothing to draw, so the entries are simply stored.
        if (!BGHeadView) {
            setItems(items);
            return;
        }
        // Shown anew for each good reply, because the plan below compares entries and knows
        // nothing of the notice.
        showNotice();
        // Must run before setItems, which overwrites m_items. In the other order the new feed
        // would be compared with itself and no change would be found.
        const DiscoveryRules::RefreshPlan plan = DiscoveryRules::refreshPlan(m_items, items);
        setItems(items);
        // bindData loads the tiles and the list in full, so the smaller steps below are skipped.
        if (plan.rebind) {
            bindData();
            return;
        }
        for (const auto &item : plan.changedTiles)
            loadTile(item);
        if (plan.listChanged)
            discoveryView->reloadData();
    };
    net->RequestData(106, { { QStringLiteral("ActivityAction"), QStringLiteral("get_seller_giftshow") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
    // Runs right after the request is sent, without waiting for the reply, so pane 1 is back in
    // view even when the request fails.
    if (mainScorllView)
        mainScorllView->setContentOffset(QPointF(0, 0), true);
}

// Replace the feed through this method alone: m_listed is derived from m_items, and the table's
// row count, heights and cells all read m_listed.
void ActivitiesView::setItems(const DiscoveryItemList &items)
{
    m_items = items;
    m_listed = DiscoveryRules::listedEntries(items);
}

DiscoveryItemList ActivitiesView::getTableViewData() const
{
    return m_listed;
}

// Searches the whole feed and not just the listed rows, so that the tile taps can find their
// entries.
std::shared_ptr<DiscoveryItem> ActivitiesView::getItemBYTypeID(int imgType) const
{
    return DiscoveryRules::firstOfImgType(m_items, imgType);
}

std::shared_ptr<DiscoveryItem> ActivitiesView::getItemBYTypeID(int imgType, const DiscoveryItemList &source)
{
    return DiscoveryRules::firstOfImgType(source, imgType);
}

std::shared_ptr<DiscoveryItem> ActivitiesView::getItemBYID(int id, const DiscoveryItemList &source)
{
    return DiscoveryRules::firstWithId(source, id);
}

int ActivitiesView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(m_listed.size());
}

Kit::TableViewCell *ActivitiesView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Rows are built anew each time; a row that left the view is let go rather than kept.
    if (Kit::TableViewCell *old = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell")))
        old->deleteLater();
    // An index outside the list gives a null entry, and the cell is then built from an empty one
    // instead of reading past the end.
    const auto item = m_listed.value(indexPath.row);
    auto *cell = new DiscoveryFeedCell(item ? *item : DiscoveryItem(), indexPath.row, Kit::Screen::width());
    // Some rows have no like control. A cell that makes one must make a share control too, because
    // that one is used here without its own test.
    if (cell->likeControl) {
        Kit::Control *like = cell->likeControl;
        Kit::Control *share = cell->shareControl;
        // The control passes itself as the sender, and Like and Share read the row from its tag.
        like->addTarget(this, [this, like] { Like(like); });
        share->addTarget(this, [this, share] { Share(share); });
    }
    return cell;
}

double ActivitiesView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // Both arms of the choice become one temporary shared pointer, which the const reference keeps
    // alive to the end of the method. A row out of range gives null and so height 0.
    const auto &item = indexPath.row >= 0 && indexPath.row < m_listed.size() ? m_listed[indexPath.row] : nullptr;
    return item ? DiscoveryRules::rowHeight(*item, Kit::Screen::width()) : 0;
}

void ActivitiesView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // value() gives null for a row that is no longer in the list, and IMGGoView ignores null.
    IMGGoView(getTableViewData().value(indexPath.row));
}

// ---- Opening entries

void ActivitiesView::QDClick4() { IMGGoView(getItemBYTypeID(1)); }
void ActivitiesView::QDClick5() { IMGGoView(getItemBYTypeID(2)); }
void ActivitiesView::QDClick6() { IMGGoView(getItemBYTypeID(3)); }

// Opens an entry by the route that DiscoveryRules picks for it. Web pages, challenges and the mall
// open at once. Goods, points goods and topics first ask ItemRouter for an address and open in its
// callback, which holds the entry by shared pointer so that a feed replaced meanwhile does not
// take it away.
void ActivitiesView::IMGGoView(const std::shared_ptr<DiscoveryItem> &item)
{
    if (!item)
        return;
    switch (DiscoveryRules::entryRoute(*item)) {
    case DiscoveryRules::EntryRoute::WebPage:
        // The page loads its link as it is made: a second load would meet a pay link twice.
        ShareView::open<DiscoveryWebView>(Kit::Screen::bounds(), item->link_url, item->name, item);
        return;
    case DiscoveryRules::EntryRoute::SoldOut:
        Kit::Toast::show(QStringLiteral("该产品已售罄"));
        return;
    case DiscoveryRules::EntryRoute::Goods:
        ItemRouter::withGoodsAddress(this, [item](const QString &address) {
            // Only a web address is a template: a broken reply opens nothing.
            if (!Kit::WebAddress::isWebAddress(address))
                return;
            const QVariantMap attributes { { QStringLiteral("good_id"), item->good_id } };
            // Both events are sent after the address test, so an entry that cannot open is not
            // counted as a visit.
            Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-Discovery"), attributes);
            Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-Discovery"), attributes,
                                                      QStringLiteral("Discovery"));
            ShareView::open<GoodsManageView>(Kit::Screen::bounds(), ShareMethodGoods::pointsGoodsAddress(address, item->good_id), item->model);
        });
        return;
    case DiscoveryRules::EntryRoute::Challenge:
        ShareView::open<BigPassList>(Kit::Screen::bounds(), qint64(1));
        return;
    case DiscoveryRules::EntryRoute::PointsMall:
        // No page is opened here: the two notifications leave that to their observers, and they
        // are posted in this order.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("chooseView"));
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ShowScoremall"));
        return;
    case DiscoveryRules::EntryRoute::PointsGoods:
        ItemRouter::withGoodsAddress(this, [item](const QString &address) {
            // Only a web address is a template: a broken reply opens nothing.
            if (!Kit::WebAddress::isWebAddress(address))
                return;
            Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-Discovery"),
                                                      { { QStringLiteral("good_id"), item->good_id } },
                                                      QStringLiteral("Discovery"));
            ShareView::open<ScoreGoodsInfo>(Kit::Screen::bounds(), ShareMethodGoods::pointsGoodsAddress(address, item->good_id), item->GoodsModel);
        });
        return;
    case DiscoveryRules::EntryRoute::Topic:
        ItemRouter::withGoodsAddress(this, [item](const QString &address) {
            // Only a web address is a template: a broken reply opens nothing.
            if (!Kit::WebAddress::isWebAddress(address))
                return;
            ShareView::open<TopicWebView>(Kit::Screen::bounds(), address, item->link_url, item->desc);
        });
        return;
    case DiscoveryRules::EntryRoute::Nothing:
        return;
    }
}

// ---- Like and share

bool ActivitiesView::guestLogsIn(std::function<void()> again)
{
    // True tells the caller to stop, because the login has taken over. The stored seller id is
    // read anew on each call, so when `again` re-enters the same method it passes the gate with
    // the new id.
    return LoginGate::ask(Kit::defaults().objectForKey(QStringLiteral("Sellerid")), this, std::move(again));
}

void ActivitiesView::Like(Kit::Control *sender)
{
    if (!sender)
        return;
    LikeControl = sender;
    // The row may be rebuilt while the login page is open. The guarded pointer is then null, and
    // the repeated call ends at the test above.
    QPointer<Kit::Control> control(sender);
    if (guestLogsIn([this, control] { Like(control); }))
        return;
    const auto item = getTableViewData().value(sender->tag());
    if (!item)
        return;
    auto *net = new X_Net(this);
    // The success flag is ignored: readLikeReply judges the reply itself and supplies the text for
    // a refusal. The entry is held by shared pointer, so it can be updated even if its row has
    // gone.
    net->completion = [control, item](const QVariant &reply, bool, bool) {
        const DiscoveryRules::LikeOutcome outcome = DiscoveryRules::readLikeReply(reply);
        if (!outcome.liked) {
            if (!outcome.toast.isEmpty())
                Kit::Toast::show(outcome.toast);
            return;
        }
        // The entry keeps the like: a row built again (scrolled away and back) shows it too.
        item->isLike = 1;
        // The count comes from the reply and is not the old count plus one, so likes given by
        // others in the meantime are included.
        item->like_times = outcome.likeTimes;
        if (!control)
            return;
        // The control may lie several views deep inside its cell, so the parents are climbed until
        // the cell is found.
        for (QObject *p = control->parent(); p; p = p->parent()) {
            if (auto *cell = qobject_cast<DiscoveryFeedCell *>(p)) {
                cell->showLike(1, outcome.countText);
                return;
            }
        }
    };
    net->RequestData(126, giftParams("seller_gift_like", item->Id));
}

void ActivitiesView::Share(Kit::Control *sender)
{
    if (!sender)
        return;
    // Guarded for the same reason as in Like: a row rebuilt during the login makes the repeated
    // call do nothing.
    QPointer<Kit::Control> control(sender);
    if (guestLogsIn([this, control] { Share(control); }))
        return;
    const auto item = getTableViewData().value(sender->tag());
    if (!item || !_ShareView)
        return;
    // The panel is filled before the request goes out, so it is ready when ShareShow runs. The
    // names cross over here: the entry's name becomes the panel's title, and its desc becomes the
    // panel's Name.
    _ShareView->url = item->ShareUrl;
    _ShareView->IMGUrl = item->share_imgurl;
    _ShareView->title = item->name;
    _ShareView->Name = item->desc;
    auto *net = new X_Net(this);
    // The panel opens only when the server accepts the share. Otherwise it stays off the screen
    // and the reason, if there is one, is shown.
    net->completion = [this](const QVariant &reply, bool, bool) {
        const DiscoveryRules::ShareOutcome outcome = DiscoveryRules::readShareReply(reply);
        if (outcome.accepted)
            ShareShow();
        else if (!outcome.toast.isEmpty())
            Kit::Toast::show(outcome.toast);
    };
    net->RequestData(126, giftParams("seller_gift_share", item->Id));
}

void ActivitiesView::ShareShow()
{
    Kit::View *root = ShareMethod::getRootView();
    if (!_ShareView || !root)
        return;
    // The parent is the root view, or this page when there was no root at creation. Raising the
    // panel within its actual parent covers both cases.
    if (auto *host = qobject_cast<Kit::View *>(_ShareView->parent()))
        host->bringSubviewToFront(_ShareView);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The cover starts at y 20 and stops one panel height above the bottom: on a screen 667 high
    // with a panel of 200 it would be 447 high and end at 467. The previous cover is passed in and
    // the returned one is kept, so that HideShare and the destructor can reach it.
    _SubmitView = SharePanelSlide::show(_ShareView, root, QRectF(0, 20, W, H - SharePanelSlide::kPanelHeight - 20),
                                        this, [this] { HideShare(); }, _SubmitView);
    if (maskView) {
        maskView->removeFromSuperview();
        maskView = nullptr;
    }
}

void ActivitiesView::HideShare()
{
    // Both ways of closing end here: the panel's own block, and the callback given to the cover in
    // ShareShow.
    SharePanelSlide::hide(_ShareView, _SubmitView, SharePanelSlide::MaskRemoval::AfterSlide);
}

// ---- Notice taps

void ActivitiesView::ShowMessage()
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), model ? model->show_notice : QString(), nullptr,
                                     QStringLiteral("确定"));
    alert->show();
}

void ActivitiesView::NoticeIMGClick()
{
    if (guestLogsIn([this] { NoticeIMGClick(); }))
        return;
    // Tested after the login gate, so the notice opened is the one held once the login is done,
    // which may be newer than the one tapped.
    if (!model)
        return;
    switch (DiscoveryRules::noticeRoute(model.get())) {
    case DiscoveryRules::NoticeRoute::SpringParty:
        ShareView::open<SpringPartyWebView>(Kit::Screen::bounds(), qint64(1), model->linkUrl, model->shareModel);
        return;
    case DiscoveryRules::NoticeRoute::CaseDough: {
        // The seller's details may not be there yet; the page then opens with an empty logo
        // address and name.
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        ShareView::open<CaseDoughView>(Kit::Screen::bounds(), seller ? seller->logo_url : QString(), seller ? seller->seller_name : QString());
        return;
    }
    case DiscoveryRules::NoticeRoute::WebWithShare:
        // shareModel is used without a test. This depends on noticeRoute choosing WebWithShare
        // just for a notice that carries one, so keep the two in step.
        ShareView::open<DiscoveryWebView>(Kit::Screen::bounds(), model->linkUrl, model->shareModel->title, DiscoveryRules::noticeShareItem(*model));
        return;
    case DiscoveryRules::NoticeRoute::WebPlain:
        ShareView::open<DiscoveryWebView>(Kit::Screen::bounds(), model->linkUrl, model->show_notice);
        return;
    case DiscoveryRules::NoticeRoute::Nothing:
        return;
    }
}

void ActivitiesView::HideNoticeView()
{
    if (!BGHeadView)
        return;
    if (TopIMGView) {
        TopIMGView->setHidden(true);
        TopIMGView->deleteLater();
    }
    // Clearing the pointer also stops a picture that is still loading: its callback finds that it
    // is no longer TopIMGView and leaves the header alone.
    TopIMGView = nullptr;
    const double W = Kit::Screen::width();
    Kit::animate(0.5, [this, W] {
        headView->setFrame(QRectF(0, 0, W, W));
        BGHeadView->setFrame(QRectF(0, 0, W, W));
    });
    discoveryView->setTableHeaderView(BGHeadView);
}

// ---- The price report

void ActivitiesView::reportReply(const QVariant &reply, bool succ)
{
    // A reply that is not a map converts to an empty one and ends here silently. The code is read
    // before the success flag, so that a refused request can still show the server's message.
    const QVariantMap map = reply.toMap();
    if (map.isEmpty())
        return;
    // A refusal says why; the report shows only with a reply that carries it.
    if (ReplyValue::text(map.value(QStringLiteral("Code"))) != u"0000") {
        const QString message = ReplyValue::text(map.value(QStringLiteral("Message")));
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    if (!succ)
        return;
    const QVariant data = map.value(QStringLiteral("Data"));
    if (!ReplyValue::isMap(data))
        return;
    const QVariantMap body = data.toMap();
    const QVariantMap notice = body.value(QStringLiteral("noticeShow")).toMap();
    const double W = Kit::Screen::width();
    // Made once and used again by later replies. It starts at y 90, leaving y 60 to 90 for the
    // strip.
    if (!webView) {
        webView = new Kit::WebView(QRectF(0, 90, W, frame().height() - 90));
        webView->setBackgroundColor(Qt::white);
        addSubview(webView);
    }
    webView->loadRequest(QUrl(ReplyValue::text(body.value(QStringLiteral("PriceReportUrl")))));
    _alertLabel->setText(ReplyValue::text(notice.value(QStringLiteral("show_notice"))));
    _show_time = ReplyValue::longValue(notice.value(QStringLiteral("show_time")));
    // _flag is 0 until the strip has been hidden once. Up to then the strip shows even with an
    // empty text; afterwards, with _flag 1, it comes back only for a reply that carries a notice.
    if (_flag != 1 || !_alertLabel->text().isEmpty()) {
        _alertLabel->setHidden(false);
        alertIcon->setHidden(false);
        // The web view was added after the strip, so both parts are raised, the icon last because
        // it lies over the label.
        bringSubviewToFront(_alertLabel);
        bringSubviewToFront(alertIcon);
    }
    // A timer left from an earlier reply would hide the new strip too early, so it is stopped
    // before the next one starts.
    stopTimer();
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, [this] { timerAction1(); });
    timer->start(DiscoveryRules::reportStripMs(_show_time), false);
}

// Also reached from the timer's own timeout, through timerAction1 and timerAction. The timer must
// therefore go by deleteLater and not be deleted while its signal is still being handled.
void ActivitiesView::stopTimer()
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer = nullptr;
}

void ActivitiesView::timerAction()
{
    stopTimer();
    _alertLabel->setHidden(true);
    alertIcon->setHidden(true);
    // Records that the strip has had its time; reportReply reads this when it decides whether to
    // show the strip again.
    _flag = 1;
}

// Hides the strip and gives its 30 points to the report: on a page 667 high the web view goes from
// y 90 and height 577 to y 60 and height 607.
void ActivitiesView::timerAction1()
{
    timerAction();
    if (!webView)
        return;
    const double W = Kit::Screen::width();
    Kit::animate(0.1, [this, W] { webView->setFrame(QRectF(0, 60, W, frame().height() - 60)); });
}

// ---- The activity strip

void ActivitiesView::loadActivityView()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool succ, bool) {
        // The report shape has no strip to fill, so the reply is dropped there.
        if (!succ || !activityScroll)
            return;
        const auto tasks = WealthTask::listFromData(reply.toMap().value(QStringLiteral("Data")));
        // Data that gives no task list leaves the old buttons and their tasks in place.
        if (!tasks)
            return;
        activityData = *tasks;
        const double W = Kit::Screen::width();
        // Takes just the buttons directly inside the scroll view, so its other children stay. The
        // old ones must go first, since their tags index the list that has just been replaced.
        for (QWidget *old : activityScroll->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        // Each task takes its button's height plus a gap of 10: with buttons 100 high, three tasks
        // make 330.
        activityScroll->setContentSize(
            QSizeF(W, (DiscoveryRules::activityHeight(W) + 10) * double(activityData.size())));
        for (int i = 0; i < activityData.size(); ++i) {
            auto *button = new Kit::Button(DiscoveryRules::activityFrame(W, i));
            // The tag is the index into activityData that GoTask reads back. A null task still
            // gets a button, without a picture, so that the later indexes stay right.
            button->setTag(i);
            button->setCornerRadius(10);
            button->setClipsToBounds(true);
            if (activityData[i])
                button->setImageWithURL(QUrl(activityData[i]->imgurl));
            button->addTarget(this, [this, button] { GoTask(button); });
            activityScroll->addSubview(button);
        }
    };
    net->RequestData(109, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

std::shared_ptr<WealthTask> ActivitiesView::getActivityData(int typeId) const
{
    // The first match wins and null entries are passed over. The result is null when there is no
    // match, as before the first loadActivityView reply.
    for (const auto &task : activityData) {
        if (task && task->type_id == typeId)
            return task;
    }
    return nullptr;
}

void ActivitiesView::GoTask(Kit::Control *sender)
{
    // A tag beyond the current list gives a null task, which is handed on as it is.
    if (sender)
        DiscoveryTaskShortcuts::GoTask(activityData.value(sender->tag()), this);
}

void ActivitiesView::QDClick3()
{
    // Looks for the task with type_id 3 in the strip's data, so loadActivityView must have been
    // answered first; until then a null task is passed on.
    DiscoveryTaskShortcuts::openPlan(getActivityData(3), this);
}

void ActivitiesView::ShakeBack()
{
    // Moves to pane 2, the activity strip. Swiping is switched off for this scroll view, so the
    // panes change by such calls.
    if (mainScorllView)
        mainScorllView->setContentOffset(QPointF(Kit::Screen::width(), 0), true);
}

void ActivitiesView::segmentAction(int selectedIndex)
{
    // Index 1 shows pane 2, and any other value, negative ones included, shows pane 1.
    if (mainScorllView)
        mainScorllView->setContentOffset(QPointF(selectedIndex == 1 ? Kit::Screen::width() : 0, 0), true);
}
