// Where the home tab's taps lead: the item routing, the native pages, the play-and-earn item,
// the goods lists and the fixed actions of the top bar.
#include "Home/FirstPagerVC.h"

#include "Account/LoginView.h"
#include "Activities/Lottery/OneIndianaView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Activities/PlayEarn/PlayAndEarnFill.h"
#include "Activities/PlayEarn/ShareRedView.h"
#include "App/LoginKind.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/PartnerRecommendation.h"
#include "Home/Scan_VC.h"
#include "Home/TopicWebView.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"
#include "Network/JsonRecordMapper.h"
#include "Network/X_Net.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"
#include "Platform/AnalyticsClient.h"
#include "Points/ScoreGoodsInfo.h"
#include "Points/ScoreMall.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Promotion/PartnerView.h"
#include "Promotion/ShareTaskView.h"
#include "Search/FLView.h"
#include "Search/GoodsListVC.h"
#include "Search/SearchTableView.h"
#include "Shop/Setup/HomePageView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QJsonValue>
#include <QPointer>

#include <climits>
#include <optional>

namespace {

// A whole number of an item or reply: a missing or null value is `missing`; a number or a
// text of digits is its value; anything else has none.
std::optional<int> routingNumber(const QVariant &value, int missing)
{
    if (!value.isValid() || value.isNull())
        return missing;
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    if (!ok || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return int(number);
}

QVariant routingStoredSeller()
{
    return Kit::defaults().objectForKey(QStringLiteral("Sellerid"));
}

QVariant routingSummarySeller()
{
    return Singleton::shareInstance()->sellerId();
}

// The goods-page address template of request 48, then `done` with it; an empty or missing
// template ends there.
void routingWithTemplate(QObject *context, std::function<void(const QString &)> done)
{
    auto *config = new X_Net(context);
    config->completion = [done](const QVariant &value, bool, bool) {
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            done(value.toString());
    };
    config->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

void routingReportGoods(const QString &goodsId)
{
    const QVariantMap attributes { { QStringLiteral("good_id"), goodsId } };
    Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
    Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"), attributes,
                                              QStringLiteral("PickShopping"));
}

template<class Page, class... Args> void routingPresent(Args &&...args)
{
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    (new Page(Kit::Screen::bounds(), std::forward<Args>(args)...))->present(root);
}

// The page a play-and-earn reply names, by the reply's own type.
void routingOpenPlayEarn(const QVariantMap &data, QObject *context)
{
    auto item = PlayAndEarnFill::fromData(data);
    if (!item)
        return;
    const auto type = routingNumber(item->type, -1);
    if (!type)
        return;
    const QJsonValue model = QJsonValue::fromVariant(data.value(QStringLiteral("model")));
    switch (*type) {
    case 7: {
        auto info = JsonRecordMapper::map<PMInfo>(model);
        if (!info)
            return;
        routingReportGoods(QString::number(info->good_id));
        routingPresent<GoodsDetailView>(info);
        return;
    }
    case 8: {
        auto info = JsonRecordMapper::map<ScrollGoodsModel>(model);
        if (!info)
            return;
        routingWithTemplate(context, [info](QString address) {
            address.replace(QLatin1Char('#'), QLatin1Char('&'));
            address.replace(QStringLiteral("{pid}"), info->good_id);
            routingPresent<ScoreGoodsInfo>(address, info);
        });
        return;
    }
    case 9:
    case 11:
        routingWithTemplate(context, [item](const QString &address) {
            routingPresent<TopicWebView>(item, address);
        });
        return;
    case 10:
        routingPresent<UseTipWebView>(item->url_address, item->title, item);
        return;
    case 12:
        routingPresent<BigPassList>(qint64(1));
        return;
    case 13:
        routingPresent<ShareTaskView>(qint64(1));
        return;
    default:
        return;
    }
}

} // namespace

bool FirstPagerVC::loginGate(const QVariant &sellerId, std::function<void()> again)
{
    if (!LoginKind::isGuest(sellerId))
        return false;
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    if (again) {
        QPointer<FirstPagerVC> self(this);
        login->setLoginViewBackBlock([self, again](int result) {
            if (self && result == 1)
                again();
        });
    }
    login->present(ShareMethod::getRootView());
    return true;
}

void FirstPagerVC::GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    if (!item)
        return;
    Q_EMIT clickActionRequested(*item);
    const auto type = routingNumber(item->type, 0);
    if (!type)
        return;
    const bool open = *type == 0 || *type == 7 || *type == 9 || *type == 11 || *type == 19;
    if (!open && loginGate(routingStoredSeller(), [this, item] { GoClickAction(item); }))
        return;
    if (*type == 0)
        GoNativeViewAction(item);
    else if (*type >= 7 && *type <= 11)
        GetClickData(item);
    else if (*type == 19)
        GoFLGoods(item);
}

void FirstPagerVC::GoNativeViewAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    const auto sid = routingNumber(item->sid, 0);
    if (!sid)
        return;
    switch (*sid) {
    case 1: GoFLView(); return;
    case 2: GoMyShop(); return;
    case 3: telephoneFee(); return;
    case 4: TalkToFriends(); return;
    case 5: RobRedPacket(); return;
    case 6: ShakeAndShake(); return;
    case 7: GoMoneyRewardView(); return;
    case 8: GoScroeMall(); return;
    case 9: GoKeFu(); return;
    default: return;
    }
}

void FirstPagerVC::GetClickData(const std::shared_ptr<FirstPageAdsModel> &item)
{
    // The answer refers to no page: it only adds pages to the root view.
    QObject *context = ShareMethod::getRootView();
    if (!context)
        return;
    QPointer<QObject> guard(context);
    auto *net = new X_Net(context);
    net->completion = [guard](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        if (!guard || map.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        if (!map.contains(QStringLiteral("Data"))) {
            const QString message = map.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariant data = map.value(QStringLiteral("Data"));
        if (data.typeId() == QMetaType::QVariantMap)
            routingOpenPlayEarn(data.toMap(), guard);
    };
    net->RequestData(112, { { QStringLiteral("ActivityAction"), QStringLiteral("get_play_earn_info") },
                            { QStringLiteral("seller_id"), routingSummarySeller() },
                            { QStringLiteral("pid"), item->Id } });
}

void FirstPagerVC::GoFLGoods(const std::shared_ptr<FirstPageAdsModel> &item)
{
    const auto type = routingNumber(item->type, 0);
    if (type == 16)
        ShareView::open<SeaBuyChooseVC>(Kit::Screen::bounds(), qint64(1));
    else if (type == 17 || type == 18 || type == 19)
        ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(), item->goods_id, false);
}

void FirstPagerVC::GoFLView()
{
    ShareView::open<FLView>(Kit::Screen::bounds(), 1);
}

void FirstPagerVC::GoMyShop()
{
    if (!loginGate(routingSummarySeller(), [this] { GoMyShop(); }))
        ShareView::open<HomePageView>(Kit::Screen::bounds(), qint64(1));
}

void FirstPagerVC::telephoneFee()
{
    if (!loginGate(routingSummarySeller(), [this] { telephoneFee(); }))
        ShareView::open<TelephoneFeeChargingView>(Kit::Screen::bounds(), qint64(1));
}

void FirstPagerVC::TalkToFriends()
{
    if (!loginGate(routingSummarySeller(), [this] { TalkToFriends(); }))
        PartnerRecommendation::open(this);
}

void FirstPagerVC::RobRedPacket()
{
    if (loginGate(routingSummarySeller(), [this] { RobRedPacket(); }))
        return;
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    ShareView::open<NewCaseDoughView>(Kit::Screen::bounds(), seller ? seller->logo_url : QString(),
                                      seller ? seller->seller_name : QString());
}

void FirstPagerVC::ShakeAndShake()
{
    if (loginGate(routingSummarySeller(), [this] { ShakeAndShake(); }))
        return;
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        const auto list = Kit::mapRecordList<WealthTaskDetail>(map.value(QStringLiteral("Data")));
        if (list && !list->isEmpty() && list->first() && list->first()->is_activity) {
            const auto &task = list->first();
            SuperVC::open<ShakeActivity>(task->linkurl, 5555, task->imgurl);
            return;
        }
        const QString message = map.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
    };
    net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                            { QStringLiteral("seller_id"), routingSummarySeller() },
                            { QStringLiteral("wealthTask_id"), 5 } });
}

void FirstPagerVC::GoMoneyRewardView()
{
    if (!loginGate(routingSummarySeller(), [this] { GoMoneyRewardView(); }))
        ShareView::open<MoneyRewardAssignmentView>(Kit::Screen::bounds(), 0);
}

void FirstPagerVC::GoScroeMall()
{
    if (!loginGate(routingSummarySeller(), [this] { GoScroeMall(); }))
        ShareView::open<ScoreMall>(Kit::Screen::bounds(), qint64(1));
}

void FirstPagerVC::GoKeFu()
{
    if (!loginGate(routingStoredSeller(), nullptr))
        KeFuOpener::open(this);
}

void FirstPagerVC::HandRedPacket()
{
    if (!loginGate(routingSummarySeller(), [this] { HandRedPacket(); }))
        ShareView::open<ShareRedView>(Kit::Screen::bounds(), qint64(1));
}

void FirstPagerVC::GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item)
{
    if (!item || loginGate(routingSummarySeller(), [this, item] { GoOneIndiana(item); }))
        return;
    ShareView::open<OneIndianaView>(Kit::Screen::bounds(), item->url_address, item->title);
}

void FirstPagerVC::MyPriends()
{
    if (!loginGate(routingSummarySeller(), [this] { MyPriends(); }))
        ShareView::open<PartnerView>(Kit::Screen::bounds(), QVariant());
}

void FirstPagerVC::GetErWeiMa()
{
    Q_EMIT scanRequested();
    auto *scan = new Scan_VC();
    scan->present(ShareMethod::getRootView(), true);
    QPointer<FirstPagerVC> self(this);
    scan->setErWeiMaBlcok([self](const QString &goodsNo, const QString &, const QString &) {
        if (!self)
            return;
        // The address first; with it every scanned number is reported, then its goods asked
        // for: mall goods open their page, points goods their web page with the number in it.
        routingWithTemplate(self, [self, goodsNo](const QString &) {
            if (!self)
                return;
            routingReportGoods(goodsNo);
            GoodsOpening options;
            options.replaceHash = true;
            options.testCode = true;
            options.pidFromModel = false;
            ShareMethodGoods::openGoods(goodsNo, options, self);
        });
    });
}

bool FirstPagerVC::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    Q_EMIT searchRequested();
    ShareView::open<SearchTableView>(Kit::Screen::bounds(), false, QString(), qint64(0), false, false);
    return false;
}
