/*
 * Turns navigations of a tab's web page into native pages. A link passes from
 * shouldStartLoadWithRequest to JumpTo, which may put a login in front, and on to route, which
 * opens a page or sends a request whose reply opens one. The share id is written through
 * m_selectPid before the jump, because the activity and goods-list requests read it from there.
 * The load callbacks share m_loading and m_heldBack, so that the indicator follows real loads and
 * not held-back links.
 */
#include "Plaza/PageTypeRouter.h"

#include "Activities/Lottery/RotaryView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/ShareRedView.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "Home/PartnerRecommendation.h"
#include "Kit/ImageView.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Points/ScoreMall.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/ShareTaskView.h"
#include "Search/GoodsListVC.h"
#include "Shop/Setup/HomePageView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QPointer>

// The router is a child of the page and only borrows selectPid, so that integer must live at least
// as long as the router.
PageTypeRouter::PageTypeRouter(QWidget *page, PlayGroundRules::Routing routing, qint32 *selectPid)
    : QObject(page)
    , m_page(page)
    , m_routing(std::move(routing))
    , m_selectPid(selectPid)
    , m_items(new ItemRouter(this, ItemRouter::Options()))
    , m_loading(page)
{
}

Kit::WebView *PageTypeRouter::addWebView(ShareView *page, const QUrl &address, Kit::WebViewDelegate *delegate)
{
    const double top = page->topImageView->frame().bottom();
    auto *webView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), page->frame().height() - top));
    webView->setBackgroundColor(QColor(240, 240, 240));
    // The delegate is set before the first load so that it receives that load's callbacks too.
    webView->setDelegate(delegate);
    page->addSubview(webView);
    webView->loadRequest(address);
    // The block sits in a header of this same web view, so it holds a guarded pointer and does
    // nothing once the view is gone.
    QPointer<Kit::WebView> web(webView);
    webView->scrollView()->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([web] {
        if (web)
            web->reload();
    }));
    return webView;
}

bool PageTypeRouter::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    // For an address with "page_type=18&share_id=5" the page's share id becomes 5, JumpTo gets
    // "18" and the web view is told not to load.
    const PlayGroundRules::Interception link = PlayGroundRules::intercept(url.toString(QUrl::FullyEncoded));
    if (!link.cancel)
        return true;
    // A link without a share id leaves the earlier one in force, and later requests go on using
    // it.
    if (link.shareId)
        *m_selectPid = *link.shareId;
    // Set before the return, since webViewDidStartLoad reads it when the held-back navigation
    // reports its start.
    m_heldBack = true;
    JumpTo(QString::number(link.pageType));
    return false;
}

void PageTypeRouter::webViewDidStartLoad(Kit::WebView *)
{
    // Reading the flag also clears it, so one held-back link silences one start and the next real
    // load shows the indicator again.
    if (std::exchange(m_heldBack, false))
        return;
    // Loads that start one after another keep one indicator.
    m_loading.release();
    m_loading.hold();
}

// Finished and failed loads both end here, whether they began with a pull or with a link. The
// header is checked because a web view may have none.
void PageTypeRouter::loadEnded(Kit::WebView *webView)
{
    if (Kit::RefreshHeader *header = webView->scrollView()->refreshHeader())
        header->endRefreshing();
    m_loading.release();
}

void PageTypeRouter::webViewDidFinishLoad(Kit::WebView *webView)
{
    loadEnded(webView);
    // The web view keeps nothing in its memory, disk or offline caches.
    Kit::UserDefaults &defaults = Kit::defaults();
    defaults.setInteger(0, QStringLiteral("WebKitCacheModelPreferenceKey"));
    defaults.setBool(false, QStringLiteral("WebKitDiskImageCacheEnabled"));
    defaults.setBool(false, QStringLiteral("WebKitOfflineWebApplicationCacheEnabled"));
    defaults.synchronize();
    defaults.setInteger(0, QStringLiteral("WebKitCacheModelPreferenceKey"));
}

void PageTypeRouter::didFailLoadWithError(Kit::WebView *webView, const Kit::WebError &)
{
    // A page that cannot load leaves no indicator and no pulled header behind.
    loadEnded(webView);
}

void PageTypeRouter::JumpTo(const QString &pageType)
{
    // Text that is no whole number becomes 0, for which the plaza's table has no entry.
    const int type = PlayGroundRules::digitsValue(pageType);
    // A guest who logs in follows the same link afterwards; one who leaves the login page, nothing.
    if (PlayGroundRules::guestLogsIn(m_routing, type)
        && m_items->loginGate(ItemRouter::storedSeller(), [this, pageType] { JumpTo(pageType); }))
        return;
    route(type);
}

void PageTypeRouter::route(int type)
{
    using PlayGroundRules::Route;
    const QRectF screen = Kit::Screen::bounds();
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // There is no default label, so a compiler with switch warnings can point out a Route value
    // that has no case here.
    switch (PlayGroundRules::route(m_routing, type)) {
    case Route::Nothing:
        return;
    case Route::MyShop:
        ShareView::open<HomePageView>(screen, qint64(1));
        return;
    case Route::Shake:
        ItemRouter::requestShake(m_page);
        return;
    case Route::PocketMoney:
        // Without a seller the page opens with empty texts for the logo and the name.
        ShareView::open<NewCaseDoughView>(screen, seller ? seller->logo_url : QString(),
                                          seller ? seller->seller_name : QString());
        return;
    case Route::Rotary:
        ShareView::open<RotaryView>(screen, qint64(1));
        return;
    case Route::NoviceTask:
        GoNoviceTaskView();
        return;
    case Route::ScoreMall:
        ShareView::open<ScoreMall>(screen, qint64(1));
        return;
    case Route::Activity:
        GetDataFromNet();
        return;
    case Route::LevelChallenge:
        ShareView::open<BigPassList>(screen, qint64(1));
        return;
    case Route::ShareTasks:
        ShareView::open<ShareTaskView>(screen, qint64(1));
        return;
    case Route::Partner:
        PartnerRecommendation::open(m_page);
        return;
    case Route::CrossBorder:
        ShareView::open<SeaBuyChooseVC>(screen, qint64(1));
        return;
    case Route::GoodsList:
        // Type 19 asks for the item of the current share id, while 17 and 18 send their own number
        // as the pid.
        if (type == 19)
            JumpToGoodProduct();
        else
            JumpToBrand(type);
        return;
    // The last argument picks the segment, 0 for the hall and 1 for publishing. The plaza's table
    // has no page type for this route or the two after it, so they need another table.
    case Route::BountyHall:
        ShareView::open<MoneyRewardAssignmentView>(screen, 0);
        return;
    case Route::BountyPublish:
        ShareView::open<MoneyRewardAssignmentView>(screen, 1);
        return;
    case Route::RedPacketHandOut:
        ShareView::open<ShareRedView>(screen, qint64(1));
        return;
    }
}

void PageTypeRouter::GetDataFromNet()
{
    // The share id is read at the time of the call, so a link's own id, stored just before its
    // jump, is the one sent.
    ItemRouter::requestActivity(*m_selectPid, m_routing.activity, m_page);
}

void PageTypeRouter::goodsListRequest(const QString &action, int pid)
{
    auto *net = new X_Net(m_page);
    net->completion = [](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        // An empty reply or any code other than "0000" ends quietly, with neither a page nor a
        // message.
        if (ShareMethod::isEmpty(reply) || map.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        // A reply without "goods_id" gives an invalid QVariant here, and the list page still opens
        // with it.
        const QVariant brand = map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("goods_id"));
        ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(), brand, true);
    };
    net->RequestData(176, { { QStringLiteral("ActivityAction"), action },
                            { QStringLiteral("seller_id"), ItemRouter::summarySeller() },
                            { QStringLiteral("pid"), pid } });
}

void PageTypeRouter::JumpToBrand(int pageType)
{
    // Type 17, for example, sends "get_play_earn_info_type" with pid 17, whatever the share id is.
    goodsListRequest(PlayGroundRules::goodsListAction(pageType), PlayGroundRules::goodsListPid(pageType, *m_selectPid));
}

void PageTypeRouter::JumpToGoodProduct()
{
    // With a share id of 5 this sends "get_play_earn_info" with pid 5.
    goodsListRequest(PlayGroundRules::goodsListAction(19), PlayGroundRules::goodsListPid(19, *m_selectPid));
}

void PageTypeRouter::GoNoviceTaskView()
{
    auto *net = new X_Net(m_page);
    net->completion = [](const QVariant &reply, bool, bool) {
        // Unlike goodsListRequest, this does not look at "Code": the records under "Data" alone
        // decide whether a page opens.
        const auto list = Kit::mapRecordList<WealthTask>(reply.toMap().value(QStringLiteral("Data")));
        if (!list)
            return;
        // Without a novice task (type 2) there is no page to open.
        for (const auto &task : *list) {
            if (task && task->type_id == 2) {
                ShareView::open<NoviceTaskView>(Kit::Screen::bounds(), task);
                // Leaving at the first match keeps a reply with several tasks of type 2 from
                // opening several pages.
                return;
            }
        }
    };
    net->RequestData(109, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task") },
                            { QStringLiteral("seller_id"), ItemRouter::summarySeller() } });
}
