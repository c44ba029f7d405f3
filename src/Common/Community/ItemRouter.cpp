// Where a tapped server item leads.
#include "Common/Community/ItemRouter.h"

#include "Account/LoginGate.h"
#include "Activities/Lottery/OneIndianaView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Activities/PlayEarn/PlayAndEarnFill.h"
#include "Activities/PlayEarn/ShareRedView.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/SuperVC.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/PartnerRecommendation.h"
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
    // The caller's `missing` decides where an absent number leads: -1 matches no type in
    // openActivity(), while 0 is the native type in GoClickAction().
    if (!value.isValid() || value.isNull())
        return missing;
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    // Read as text, so that 7, "7" and " 7 " are the same; "7.5" and the empty text have no value.
    // The wide type lets a number beyond the range of int be refused instead of wrapped.
    bool ok = false;
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    if (!ok || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return int(number);
}

template<class Page, class... Args> void routingPresent(Args &&...args)
{
    // Tested before the page is built, so no page is created without a view to show it on.
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    (new Page(Kit::Screen::bounds(), std::forward<Args>(args)...))->present(root);
}

} // namespace

ItemRouter::ItemRouter(QObject *page, const Options &options)
    : QObject(page)
    , m_options(options)
{
}

// Read from the user defaults at each call, while summarySeller() asks the singleton.
// GoClickAction() and GoKeFu() gate on this one, the single native steps on the other, so keep the
// two apart.
QVariant ItemRouter::storedSeller()
{
    return Kit::defaults().objectForKey(QStringLiteral("Sellerid"));
}

QVariant ItemRouter::summarySeller()
{
    return Singleton::shareInstance()->sellerId();
}

void ItemRouter::withGoodsAddress(QObject *context, std::function<void(const QString &)> done)
{
    auto *config = new X_Net(context);
    // `done` runs only for a non-empty text. Any other reply ends here silently, and whatever page
    // the caller wanted to open stays closed.
    config->completion = [done](const QVariant &value, bool, bool) {
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            done(value.toString());
    };
    config->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

// openActivity() calls this after its gate tests and just before the page, so a refused item is
// not reported.
void ItemRouter::reportGoods(const QString &goodsId)
{
    const QVariantMap attributes { { QStringLiteral("good_id"), goodsId } };
    Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
    Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"), attributes,
                                              QStringLiteral("PickShopping"));
}

void ItemRouter::openActivity(const QVariantMap &data, const ActivityOptions &options, QObject *context)
{
    auto item = PlayAndEarnFill::fromData(data);
    if (!item)
        return;
    // An absent type becomes -1 and falls through to the default case; an unreadable one leaves
    // here. Neither opens a page.
    const auto type = routingNumber(item->type, -1);
    if (!type)
        return;
    // Kept raw at this point because its record class depends on the type: PMInfo for 7,
    // ScrollGoodsModel for 8. The other types do not read it.
    const QJsonValue model = QJsonValue::fromVariant(data.value(QStringLiteral("model")));
    switch (*type) {
    case 7: {
        auto info = JsonRecordMapper::map<PMInfo>(model);
        if (!info)
            return;
        // The address itself is not used; its arrival is the condition for opening. On this path
        // the merchant gate is asked after the reply, whatever `goodsGate` says.
        auto open = [info](const QString &) {
            if (ShareMethodGoods::merchantGateRefuses(*info))
                return;
            reportGoods(QString::number(info->good_id));
            routingPresent<GoodsDetailView>(info);
        };
        if (options.goodsAfterAddress) {
            withGoodsAddress(context, open);
            return;
        }
        if (options.goodsGate && ShareMethodGoods::merchantGateRefuses(*info))
            return;
        reportGoods(QString::number(info->good_id));
        routingPresent<GoodsDetailView>(info);
        return;
    }
    case 8: {
        auto info = JsonRecordMapper::map<ScrollGoodsModel>(model);
        if (!info)
            return;
        // The address is taken by value because it is edited. '#' would start a fragment, so it
        // becomes '&' first; the id goes in afterwards and is left as it is. "p#id={pid}" with the
        // id "42" gives "p&id=42".
        withGoodsAddress(context, [info](QString address) {
            address.replace(QLatin1Char('#'), QLatin1Char('&'));
            address.replace(QStringLiteral("{pid}"), info->good_id);
            routingPresent<ScoreGoodsInfo>(address, info);
        });
        return;
    }
    case 9:
        // A pid of 0 switches this off. A missing Pid reads as -1 and an unreadable one has no
        // value, so neither equals a positive pid.
        if (options.oneIndianaPid != 0 && routingNumber(item->Pid, -1) == options.oneIndianaPid) {
            routingPresent<OneIndianaView>(item->url_address, item->title);
            return;
        }
        // `options` is captured as a copy, since the reply comes when the caller's object may be
        // gone. withGoodsAddress() has already dropped an empty address, so `topicNeedsAddress`
        // turns away one made of blanks only.
        withGoodsAddress(context, [item, options](const QString &address) {
            if (!options.topicNeedsAddress || !address.trimmed().isEmpty())
                routingPresent<TopicWebView>(item, address);
        });
        return;
    case 11:
        // As type 9, but without the pid and blank tests.
        withGoodsAddress(context, [item](const QString &address) { routingPresent<TopicWebView>(item, address); });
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
    case 17:
    case 18:
        // Both bounty types need the option; they differ only in the page, which gets the same
        // arguments.
        if (!options.bountyTasks)
            return;
        if (*type == 17)
            routingPresent<MoneyRewardMoreView>(qint64(1), item->goods_id.toString(), QString(), 0);
        else
            routingPresent<MoneyRewardView>(qint64(1), item->goods_id.toString(), QString(), 0);
        return;
    default:
        return;
    }
}

void ItemRouter::requestActivity(const QVariant &pid, const ActivityOptions &options, QObject *context)
{
    // The completion uses the context again for the requests openActivity() may send, so it is
    // watched here and tested before use.
    QPointer<QObject> guard(context);
    auto *net = new X_Net(context);
    net->completion = [guard, options](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        // The code is compared as text: a number 0 would read "0" and fail. A reply with another
        // code ends without a toast, even if it carries a message.
        if (!guard || map.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        // The message is shown only when the "Data" key is absent. Data that is present but not a
        // map, such as null, opens nothing and shows nothing.
        if (!map.contains(QStringLiteral("Data"))) {
            const QString message = map.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariant data = map.value(QStringLiteral("Data"));
        if (data.typeId() == QMetaType::QVariantMap)
            openActivity(data.toMap(), options, guard);
    };
    net->RequestData(112, { { QStringLiteral("ActivityAction"), QStringLiteral("get_play_earn_info") },
                            { QStringLiteral("seller_id"), summarySeller() },
                            { QStringLiteral("pid"), pid } });
}

// On true the caller must stop. Apart from GoKeFu(), each caller passes itself as `again`, so a
// repeated step goes through the gate anew.
bool ItemRouter::loginGate(const QVariant &sellerId, std::function<void()> again)
{
    return LoginGate::ask(sellerId, this, std::move(again));
}

void ItemRouter::GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    if (!item)
        return;
    // Runs before the type and the gate are looked at, so it also sees items that lead nowhere,
    // and sees an item again when the gate repeats the step.
    if (onClick)
        onClick(*item);
    const auto type = routingNumber(item->type, 0);
    if (!type)
        return;
    // These types pass without this gate; the steps behind type 0 ask for themselves where they
    // need it. Types 8 and 10 are gated, and so is an unknown type, which then opens nothing. The
    // lambda shares the item, which keeps it alive until the repeat.
    const bool open = *type == 0 || *type == 7 || *type == 9 || *type == 11 || *type == 19;
    if (!open && loginGate(storedSeller(), [this, item] { GoClickAction(item); }))
        return;
    // A page's own handler replaces the native steps entirely, so the item's sid is not read then.
    if (*type == 0 && m_options.shopItem)
        m_options.shopItem(item);
    else if (*type == 0)
        GoNativeViewAction(item);
    else if (*type >= 7 && *type <= 11)
        GetClickData(item);
    else if (*type == 19)
        GoFLGoods(item);
}

void ItemRouter::GoNativeViewAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    // A missing sid becomes 0, which matches no step.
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

void ItemRouter::GetClickData(const std::shared_ptr<FirstPageAdsModel> &item)
{
    // The answer refers to no page: it only adds pages to the root view.
    QObject *context = ShareMethod::getRootView();
    // The item's own Id goes out as the request's "pid". Without a root view there is nothing to
    // add a page to, so nothing is asked.
    if (context)
        requestActivity(item->Id, m_options.activity, context);
}

void ItemRouter::GoFLGoods(const std::shared_ptr<FirstPageAdsModel> &item)
{
    // The item must not be null. Through GoClickAction() only type 19 gets here; 16 to 18 take
    // effect on a direct call. An unreadable type equals none of them and opens nothing.
    const auto type = routingNumber(item->type, 0);
    if (type == 16)
        ShareView::open<SeaBuyChooseVC>(Kit::Screen::bounds(), qint64(1));
    else if (type == 17 || type == 18 || type == 19)
        ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(),
                                     m_options.brandFromId ? item->Id : item->goods_id, m_options.shopGoods);
}

void ItemRouter::GoMoreGoods(const QVariant &vid)
{
    // The same list page as in GoFLGoods(), with the id given directly instead of taken from an
    // item.
    ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(), vid, m_options.shopGoods);
}

void ItemRouter::CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail)
{
    ShareMethodGoods::openGoods(goodsId, ShareMethodGoods::hotGoodsOpening(isDetail), this);
}

void ItemRouter::GoFLView()
{
    // Opens without a gate, unlike the other native steps.
    ShareView::open<FLView>(Kit::Screen::bounds(), 1);
}

void ItemRouter::GoMyShop()
{
    if (!loginGate(summarySeller(), [this] { GoMyShop(); }))
        ShareView::open<HomePageView>(Kit::Screen::bounds(), qint64(1));
}

void ItemRouter::telephoneFee()
{
    if (!loginGate(summarySeller(), [this] { telephoneFee(); }))
        ShareView::open<TelephoneFeeChargingView>(Kit::Screen::bounds(), qint64(1));
}

void ItemRouter::TalkToFriends()
{
    if (!loginGate(summarySeller(), [this] { TalkToFriends(); }))
        PartnerRecommendation::open(this);
}

void ItemRouter::RobRedPacket()
{
    if (loginGate(summarySeller(), [this] { RobRedPacket(); }))
        return;
    // Read only after the gate has let the step through. The info may still be null, and the page
    // then gets empty texts.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    ShareView::open<NewCaseDoughView>(Kit::Screen::bounds(), seller ? seller->logo_url : QString(),
                                      seller ? seller->seller_name : QString());
}

void ItemRouter::ShakeAndShake()
{
    if (!loginGate(summarySeller(), [this] { ShakeAndShake(); }))
        requestShake(this);
}

void ItemRouter::requestShake(QObject *context)
{
    auto *net = new X_Net(context);
    // Captures nothing, so the answer does not depend on the router.
    net->completion = [](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        const auto list = WealthTaskDetail::listFromData(map.value(QStringLiteral("Data")));
        // Only the first task counts, and only while it is marked as an activity. The reply's code
        // is not tested: whatever yields no such task falls through to the message, if there is
        // one.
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
                            { QStringLiteral("seller_id"), summarySeller() },
                            { QStringLiteral("wealthTask_id"), 5 } });
}

void ItemRouter::GoMoneyRewardView()
{
    if (!loginGate(summarySeller(), [this] { GoMoneyRewardView(); }))
        ShareView::open<MoneyRewardAssignmentView>(Kit::Screen::bounds(), 0);
}

void ItemRouter::GoScroeMall()
{
    if (!loginGate(summarySeller(), [this] { GoScroeMall(); }))
        ShareView::open<ScoreMall>(Kit::Screen::bounds(), qint64(1));
}

void ItemRouter::GoKeFu()
{
    // Gives the gate no step to repeat, so a stopped tap is not resumed from here.
    if (!loginGate(storedSeller(), nullptr))
        KeFuOpener::open(this);
}

void ItemRouter::KeFuMenu()
{
    // Asks no gate here, unlike GoKeFu().
    KeFuOpener::openFromMenu(this);
}

void ItemRouter::HandRedPacket()
{
    if (!loginGate(summarySeller(), [this] { HandRedPacket(); }))
        ShareView::open<ShareRedView>(Kit::Screen::bounds(), qint64(1));
}

void ItemRouter::GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item)
{
    // The null test comes first, so an empty item raises no gate and the lambda holds a real one.
    if (!item || loginGate(summarySeller(), [this, item] { GoOneIndiana(item); }))
        return;
    // The page that type 9 of openActivity() opens for its special pid, here behind the gate and
    // without the pid test.
    ShareView::open<OneIndianaView>(Kit::Screen::bounds(), item->url_address, item->title);
}

void ItemRouter::MyPriends()
{
    if (!loginGate(summarySeller(), [this] { MyPriends(); }))
        ShareView::open<PartnerView>(Kit::Screen::bounds(), QVariant());
}
