#pragma once

#include "Home/Models/FirstPageAdsModel.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

// Where a tapped server item leads: a native page by `sid`, a play-and-earn activity asked for
// by request 112 and opened by the activity's own type, a goods list, or the customer-service
// chat. Guests log in first for most targets, and the tap runs again after a successful login.
// The home tab and the shop front route alike; what differs between them is in `Options`.
// The router lives as a child of its page, so nothing runs once the page is gone.
class ItemRouter : public QObject
{
    Q_OBJECT

public:
    // How an activity reply (request 112) opens its page.
    struct ActivityOptions
    {
        // Mall goods (activity type 7) wait for the goods-page address (request 48) and pass
        // the merchant gate before their page opens.
        bool goodsAfterAddress = false;
        // Mall goods opened at once still pass the merchant gate.
        bool goodsGate = false;
        // Activity types 17 and 18 open the bounty task of their `goods_id` (repeatable, single).
        bool bountyTasks = false;
        // A type-9 activity opens only with an address that is not blank.
        bool topicNeedsAddress = false;
        // A type-9 activity of this id opens the one-yuan draw at once (0: none).
        int oneIndianaPid = 0;
    };

    struct Options
    {
        ActivityOptions activity;
        // Goods lists take the item's `Id` as the brand id (true) or its `goods_id`.
        bool brandFromId = false;
        // Goods lists open with their shop-goods segment bar.
        bool shopGoods = false;
        // Shop-type items (type 0) go here instead of the native pages by `sid` (none: by `sid`).
        std::function<void(const std::shared_ptr<FirstPageAdsModel> &)> shopItem;
    };

    ItemRouter(QObject *page, const Options &options);

    // Called at every routed tap, re-entries after a login included.
    std::function<void(const FirstPageAdsModel &)> onClick;

    void GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoNativeViewAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void GetClickData(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoFLGoods(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoFLView();
    void GoMyShop();
    void telephoneFee();
    void TalkToFriends();
    void RobRedPacket();
    void ShakeAndShake();
    void GoMoneyRewardView();
    void GoScroeMall();
    void GoKeFu();
    // The customer-service entry of a menu: no guest test; silent while the chat is logged out.
    void KeFuMenu();
    void HandRedPacket();
    void GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item);
    void MyPriends();
    // All goods of a shop: its goods list by the shop id.
    void GoMoreGoods(const QVariant &vid);
    // A hot goods: its page (detail) or buy panel, through request 26.
    void CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail);

    // Guests (seller id 10) get the login page; `again` runs after a successful login (none:
    // the user taps again). Answers whether the login page opened.
    bool loginGate(const QVariant &sellerId, std::function<void()> again);

    // Asks for activity `pid` (request 112) and opens what its reply names. A refusal or no
    // reply opens nothing; a reply without "Data" shows its "Message".
    static void requestActivity(const QVariant &pid, const ActivityOptions &options, QObject *context);
    // The page an activity reply's "Data" names, by the activity's own type.
    static void openActivity(const QVariantMap &data, const ActivityOptions &options, QObject *context);
    // The goods-page address template of request 48, then `done` with it; an empty or missing
    // template ends there.
    static void withGoodsAddress(QObject *context, std::function<void(const QString &)> done);
    // The shake activity (request 110, wealth task 5): presented when the first task detail is
    // an activity; otherwise the reply's "Message".
    static void requestShake(QObject *context);
    // "GoodsDetail-PickShopping" to both analytics clients.
    static void reportGoods(const QString &goodsId);
    // The stored "Sellerid" and the logged-in summary's `seller_id`: the two guest tests.
    static QVariant storedSeller();
    static QVariant summarySeller();

private:
    Options m_options;
};
