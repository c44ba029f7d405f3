#include "Plaza/PlayGroundView.h"

#include "Activities/Lottery/RotaryView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/WebHosts.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "CrossBorder/SeaSearchView.h"
#include "Home/PartnerRecommendation.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Plaza/PlayGroundRules.h"
#include "Points/ScoreMall.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/ShareTaskView.h"
#include "Search/GoodsListVC.h"
#include "Search/SearchTableView.h"
#include "Shop/Setup/HomePageView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QPointer>

namespace {

// The plaza opens activity goods only after the goods-page address and the merchant gate, and
// item 17 of type 9 as the one-yuan draw.
ItemRouter::ActivityOptions plazaActivityOptions()
{
    ItemRouter::ActivityOptions options;
    options.goodsAfterAddress = true;
    options.oneIndianaPid = 17;
    return options;
}

} // namespace

PlayGroundView::PlayGroundView(const QRectF &frame)
    : ShareView(frame)
{
    setIsSP(true);
    setTitleName(QStringLiteral("广场"));
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), this->frame().height() - top));
    webView->setBackgroundColor(QColor(240, 240, 240));
    webView->setDelegate(this);
    addSubview(webView);
    webView->loadRequest(QUrl(PlayGroundRules::plazaAddress(WebHosts::webHost())));

    SearchBtn = new Kit::Button(QRectF(Kit::Screen::width() - 30, (topImageView->frame().height() - 20) / 2, 20, 20));
    SearchBtn->setImage(QStringLiteral("ico_search"));
    SearchBtn->setTag(10001);
    SearchBtn->addTarget(this, [this] { SeaSearch(); });
    topImageView->addSubview(SearchBtn);

    // Pulling the page down reloads it.
    QPointer<Kit::WebView> page(webView);
    webView->scrollView()->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([page] {
        if (page)
            page->reload();
    }));
}

bool PlayGroundView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    const PlayGroundRules::Interception link = PlayGroundRules::intercept(url.toString(QUrl::FullyEncoded));
    if (!link.cancel)
        return true;
    if (link.shareId)
        SelectPid = *link.shareId;
    m_heldBack = true;
    JumpTo(QString::number(link.pageType));
    return false;
}

void PlayGroundView::webViewDidStartLoad(Kit::WebView *)
{
    if (std::exchange(m_heldBack, false))
        return;
    // Loads that start one after another keep one indicator.
    m_loading.release();
    m_loading.hold();
}

void PlayGroundView::loadEnded()
{
    if (Kit::RefreshHeader *header = webView->scrollView()->refreshHeader())
        header->endRefreshing();
    m_loading.release();
}

void PlayGroundView::webViewDidFinishLoad(Kit::WebView *)
{
    loadEnded();
    // The web view keeps nothing in its memory, disk or offline caches.
    Kit::UserDefaults &defaults = Kit::defaults();
    defaults.setInteger(0, QStringLiteral("WebKitCacheModelPreferenceKey"));
    defaults.setBool(false, QStringLiteral("WebKitDiskImageCacheEnabled"));
    defaults.setBool(false, QStringLiteral("WebKitOfflineWebApplicationCacheEnabled"));
    defaults.synchronize();
    defaults.setInteger(0, QStringLiteral("WebKitCacheModelPreferenceKey"));
}

void PlayGroundView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    // A page that cannot load leaves no indicator and no pulled header behind.
    loadEnded();
}

void PlayGroundView::JumpTo(const QString &pageType)
{
    using PlayGroundRules::Route;
    const int type = PlayGroundRules::digitsValue(pageType);
    const QRectF screen = Kit::Screen::bounds();
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    switch (PlayGroundRules::route(type)) {
    case Route::Nothing:
        return;
    case Route::MyShop:
        ShareView::open<HomePageView>(screen, qint64(1));
        return;
    case Route::Shake:
        ItemRouter::requestShake(this);
        return;
    case Route::PocketMoney:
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
        GetDataFromNet(0, type);
        return;
    case Route::LevelChallenge:
        ShareView::open<BigPassList>(screen, qint64(1));
        return;
    case Route::ShareTasks:
        ShareView::open<ShareTaskView>(screen, qint64(1));
        return;
    case Route::Partner:
        PartnerRecommendation::open(this);
        return;
    case Route::CrossBorder:
        ShareView::open<SeaBuyChooseVC>(screen, qint64(1));
        return;
    case Route::GoodsList:
        if (type == 19)
            JumpToGoodProduct();
        else
            JumpToBrand(type);
        return;
    }
}

void PlayGroundView::GetDataFromNet(const QVariant &, int)
{
    ItemRouter::requestActivity(SelectPid, plazaActivityOptions(), this);
}

void PlayGroundView::goodsListRequest(const QString &action, int pid)
{
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        if (ShareMethod::isEmpty(reply) || map.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        const QVariant brand = map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("goods_id"));
        ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(), brand, true);
    };
    net->RequestData(176, { { QStringLiteral("ActivityAction"), action },
                            { QStringLiteral("seller_id"), ItemRouter::summarySeller() },
                            { QStringLiteral("pid"), pid } });
}

void PlayGroundView::JumpToBrand(int pageType)
{
    goodsListRequest(PlayGroundRules::goodsListAction(pageType), PlayGroundRules::goodsListPid(pageType, SelectPid));
}

void PlayGroundView::JumpToGoodProduct()
{
    goodsListRequest(PlayGroundRules::goodsListAction(19), PlayGroundRules::goodsListPid(19, SelectPid));
}

void PlayGroundView::GoNoviceTaskView()
{
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &reply, bool, bool) {
        const auto list = Kit::mapRecordList<WealthTask>(reply.toMap().value(QStringLiteral("Data")));
        if (!list)
            return;
        // Without a novice task (type 2) there is no page to open.
        for (const auto &task : *list) {
            if (task && task->type_id == 2) {
                ShareView::open<NoviceTaskView>(Kit::Screen::bounds(), task);
                return;
            }
        }
    };
    net->RequestData(109, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task") },
                            { QStringLiteral("seller_id"), ItemRouter::summarySeller() } });
}

void PlayGroundView::SeaSearch()
{
    ShareView::open<SearchTableView>(Kit::Screen::bounds(), qint64(1));
}

void PlayGroundView::Seach()
{
    ShareView::open<SeaSearchView>(Kit::Screen::bounds(), qint64(1));
}
