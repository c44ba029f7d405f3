// What the personal centre's controls and rows do: the pages they open, the daily sign-in,
// inviting partners, the certification entry, the row model as a table and the novice-task
// overlay.
#include "Account/AccountSettingView.h"
#include "Account/MineAmountText.h"
#include "Account/MineBadgeRules.h"
#include "Account/MineView.h"
#include "Account/NoviceOverlay.h"
#include "Account/ReplyFailureText.h"
#include "Account/SignInRules.h"
#include "Account/SystemSettingView.h"
#include "Activities/Lottery/MyEarnView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/PlayEarn/HBMainView.h"
#include "Cart/DuiHuanCoupons.h"
#include "Cart/MyShoppingCartView.h"
#include "Cart/SelectAddressView.h"
#include "Cart/YHJViewController.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/CustomServiceNavigation.h"
#include "Home/PartnerRecommendation.h"
#include "Messages/KeFuOpener.h"
#include "Messages/MyMessageView.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/ShopMarketCenterView.h"
#include "Network/X_Net.h"
#include "Orders/OrderManageView.h"
#include "Points/GoldPlateView.h"
#include "Points/ScoreMall.h"
#include "Promotion/ContactPromotionView.h"
#include "Promotion/MyCommercialTenantView.h"
#include "Promotion/PartnerView.h"
#include "Promotion/VisitShopsRigView.h"
#include "Promotion/WeArmsViewController.h"
#include "Shop/Setup/CustomManageView.h"
#include "Shop/Setup/HomePageView.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopEntryRules.h"
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"
#include "Shop/Setup/ShopSharePanel.h"
#include "Shop/Setup/ShopSetupView.h"
#include "Shop/Setup/ShoperRenZhen.h"
#include "Shop/Shelf/ShopManageView.h"
#include "Wallet/BalanceView.h"
#include "Wallet/DepositView.h"
#include "Wallet/MineDetailView.h"
#include "Wallet/MyCase_DoughView.h"
#include "Wallet/MyEarnMoneyVIew.h"
#include "Wallet/MyWalletView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QPointer>

namespace {


// Read afresh on each call, so a page opened later takes the screen bounds of that moment instead
// of a value kept from an earlier one.
QRectF screenBounds()
{
    return Kit::Screen::bounds();
}

} // namespace

// ---- Dispatch ----

void MineView::buttonAction(int tag)
{
    // The tags are the only link between a button and its action here. A tag without a case falls
    // through to the default and the tap does nothing, so a new button needs a case of its own.
    switch (tag) {
    case 900000:
        OrderFuKuan();
        break;
    case 900001:
        OrderFaHuo();
        break;
    case 900002:
        OrderShouHuo();
        break;
    // Two separate buttons lead to the same page, so each tag needs its own label even though the
    // action is shared.
    case 900003:
    case 700000:
        ContactServices();
        break;
    case 990000:
        Order();
        break;
    case 980000:
        GoMyWallet();
        break;
    case 800000:
        shopSetting();
        break;
    case 800001:
        shareShop();
        break;
    case 800002:
        shopGoodsManage();
        break;
    case 800003:
        shopMarket();
        break;
    case 970000:
        MyShop();
        break;
    case 700001:
        TalkToFriends();
        break;
    case 700002:
        MyPriends();
        break;
    case 700003:
        addressManage();
        break;
    case 700004:
        Deposit();
        break;
    case 700005:
        ExchangeCupons();
        break;
    case 700006:
        MyPrize();
        break;
    case 700007:
        Setting();
        break;
    default:
        break;
    }
}

// Looks the name up in a table of member functions and calls the match on this page. The match is
// exact and case-sensitive. A result of true only means that a handler was called, not that a page
// opened: ShakeView, for one, returns early when it has no address to show.
bool MineView::runHandler(const QString &name)
{
    // Built on the first call and shared by all instances, which works because a member pointer is
    // not bound to an object. Each entry must take no arguments, so the order list is reached
    // through Order and not through openOrders(int). A handler missing here cannot be started from
    // a row.
    static const QHash<QString, void (MineView::*)()> handlers = {
        { QStringLiteral("MyShop"), &MineView::MyShop },
        { QStringLiteral("Order"), &MineView::Order },
        { QStringLiteral("GoGouWuChe"), &MineView::GoGouWuChe },
        { QStringLiteral("GoMessage"), &MineView::GoMessage },
        { QStringLiteral("ContactServices"), &MineView::ContactServices },
        { QStringLiteral("TalkToFriends"), &MineView::TalkToFriends },
        { QStringLiteral("MyPriends"), &MineView::MyPriends },
        { QStringLiteral("Deposit"), &MineView::Deposit },
        { QStringLiteral("MyPrize"), &MineView::MyPrize },
        { QStringLiteral("Setting"), &MineView::Setting },
        { QStringLiteral("ShopRenZhen"), &MineView::ShopRenZhen },
        { QStringLiteral("ContactPromotion"), &MineView::ContactPromotion },
        { QStringLiteral("MyEarnFormShop"), &MineView::MyEarnFormShop },
        { QStringLiteral("MyShops"), &MineView::MyShops },
        { QStringLiteral("VisitShops"), &MineView::VisitShops },
        { QStringLiteral("ShakeView"), &MineView::ShakeView },
    };
    const auto handler = handlers.value(name);
    // QHash::value gives a null member pointer for an unknown name. Calling through it would be
    // undefined behaviour, so this test has to come before the call.
    if (!handler)
        return false;
    (this->*handler)();
    return true;
}

void MineView::BtnClicked(int tag)
{
    switch (tag) {
    case 4001:
    case 4003:
        ShareView::open<AccountSettingView>(screenBounds(), qint64(1));
        break;
    // 4000 and 4002 open the same page and differ only in the second list element, 0 against 1.
    case 4000:
        ShareView::open<MineDetailView>(screenBounds(), QVariantList { 1, 0 });
        break;
    case 4002:
        ShareView::open<MineDetailView>(screenBounds(), QVariantList { 1, 1 });
        break;
    default:
        break;
    }
}

// The numbers are fixed by the inline wrappers in the header: YSClicked passes 1, BTClicked 2,
// YHQClicked 3 and HBClicked 4. Renumbering a case means changing its wrapper too. Other values
// are ignored.
void MineView::Select(int which)
{
    switch (which) {
    case 1:
        ShareView::open<MyCase_DoughView>(screenBounds(), qint64(1));
        break;
    case 2:
        ShareView::open<GoldPlateView>(screenBounds(), qint64(1));
        break;
    case 3:
        ShareView::open<YHJViewController>(screenBounds(), qint64(1));
        break;
    case 4:
        ShareView::open<HBMainView>(screenBounds(), qint64(1));
        break;
    default:
        break;
    }
}

// ---- Page openers ----

void MineView::GoSetting()
{
    ShareView::open<AccountSettingView>(screenBounds(), qint64(1));
}

void MineView::GoTiXian()
{
    ShareView::open<DepositView>(screenBounds(), qint64(1));
}

void MineView::ExchangeCupons()
{
    ShareView::open<DuiHuanCoupons>(screenBounds(), qint64(1));
}

void MineView::GoMessage()
{
    ShareView::open<MyMessageView>(screenBounds(), qint64(1));
}

void MineView::openOrders(int state)
{
    // The state goes in through the constructor, so it is already given when loadAndRefreshData
    // runs. Order passes 0, and the three order-state buttons pass 1, 2 and 3.
    ShareView::open<OrderManageView>(screenBounds(), qint64(1), state)->loadAndRefreshData();
}

void MineView::ContactServices()
{
    ShareView::open<CustomServiceNavigation>(screenBounds(), qint64(1));
}

void MineView::GoBalanceView()
{
    ShareView::open<BalanceView>(screenBounds(), qint64(1));
}

void MineView::GoMyWallet()
{
    ShareView::open<MyWalletView>(screenBounds(), qint64(1));
}

void MineView::shopSetting()
{
    // Stays an invalid QVariant while no shop preview is held. The argument list then still has
    // three elements, so the positions do not shift.
    QVariant overview;
    if (shopPreviewInfo)
        overview = QVariant::fromValue(shopPreviewInfo);
    // Constructed by hand instead of through open, because both images have to be handed over
    // before the page is presented.
    auto *page = new ShopSetupView(screenBounds(), QVariantList { 1, 0, overview });
    // Both image views are held by QPointer and may be null. An empty pixmap stands in for a view
    // that does not exist.
    page->setImage(shopImageViewIcon ? shopImageViewIcon->image() : QPixmap());
    page->setPageIMG(pageViewIMG ? pageViewIMG->image() : QPixmap());
    page->present();
}

void MineView::shopGoodsManage()
{
    // A merchant without certification is sent to customer service and never reaches goods
    // management from here.
    if (ShopEntryRules::isUncertifiedMerchant()) {
        ContactServices();
        return;
    }
    ShareView::open<ShopManageView>(screenBounds(), qint64(1))->loadAndRefreshData();
}

void MineView::shopMarket()
{
    ShareView::open<ShopMarketCenterView>(screenBounds(), qint64(1))
        ->setTitleName(QStringLiteral("营销学院"));
}

void MineView::MyShop()
{
    ShareView::open<HomePageView>(screenBounds(), qint64(1));
}

void MineView::MyPriends()
{
    ShareView::open<PartnerView>(screenBounds(), QVariant());
}

void MineView::addressManage()
{
    auto *page = new SelectAddressView(screenBounds(), false);
    // Both flags are set before the page is presented and loaded, so the load already runs with
    // them in place.
    page->setIsFromMine(true);
    page->setIsFromSea(false);
    page->present();
    page->loadAndRefreshData();
}

void MineView::Deposit()
{
    ShareView::open<DepositView>(screenBounds(), qint64(1));
}

void MineView::MyPrize()
{
    ShareView::open<MyEarnView>(screenBounds(), qint64(1));
}

void MineView::ContactPromotion()
{
    ShareView::open<ContactPromotionView>(screenBounds(), qint64(1));
}

void MineView::MyEarnFormShop()
{
    ShareView::open<MyEarnMoneyVIew>(screenBounds(), qint64(1));
}

void MineView::MyShops()
{
    ShareView::open<MyCommercialTenantView>(screenBounds(), qint64(1));
}

void MineView::VisitShops()
{
    ShareView::open<VisitShopsRigView>(screenBounds(), qint64(1));
}

void MineView::GoGouWuChe()
{
    auto *cart = new MyShoppingCartView(screenBounds(), qint64(1), false, true);
    // The cart page keeps this callback and may outlive the centre, so the callback holds a
    // QPointer and does nothing once the centre is gone. The number it receives is ignored; the
    // cart is queried again instead.
    QPointer<MineView> self(this);
    cart->setGWCBackBlock([self](int) {
        if (self)
            self->searchGouWuChe();
    });
    cart->present();
}

void MineView::ShakeView()
{
    // Without an activity address there is nothing to open, and the tap is silently ignored.
    if (shakeShakeURL.isEmpty())
        return;
    SuperVC::open<ShakeActivity>(shakeShakeURL, shakeType, shakeShakeImgURL);
}

void MineView::weArms()
{
    auto *vc = new WeArmsViewController();
    vc->setShopLogoUrl(shopPreviewInfo ? shopPreviewInfo->zshoplogo : QString());
    vc->present();
}

void MineView::CaseDough()
{
    // The seller summary may be absent, for which the page gets an empty logo address and an empty
    // name.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    ShareView::open<NewCaseDoughView>(screenBounds(), seller ? seller->logo_url : QString(),
                                      seller ? seller->seller_name : QString());
}

void MineView::scroeShop()
{
    ShareView::open<ScoreMall>(screenBounds(), qint64(1));
}

void MineView::KeHuManger()
{
    ShareView::open<CustomManageView>(screenBounds(), qint64(1))->loadAndRefreshData();
}

void MineView::Setting()
{
    auto *page = new SystemSettingView(screenBounds(), 1);
    QPointer<MineView> self(this);
    // After a log-out and a new login the centre shows the new account.
    page->ReloginBlock = [self](int) {
        if (self)
            self->requestLoadData();
    };
    page->present();
}

void MineView::ShopRenZhen()
{
    QPointer<MineView> self(this);
    // One callback serves both certification pages, so returning from either reloads the shop
    // information, provided this page still exists.
    auto reload = [self](int) {
        if (self)
            self->GetShopInfo();
    };
    // The certification record held in the singleton decides the page: with one present
    // ShopRenZhenXiuGaiView opens, otherwise ShoperRenZhen.
    if (Singleton::shareInstance()->ShopRenZhenModel) {
        auto *page = new ShopRenZhenXiuGaiView(screenBounds(), 1);
        page->setBackBlock(reload);
        page->present();
    } else {
        auto *page = new ShoperRenZhen(screenBounds(), true);
        page->setBackBlock(reload);
        page->present();
    }
}

void MineView::nickChanged(const QVariantMap &userInfo)
{
    // The page has no top bar: the title is kept, the header's name follows the next refill.
    titleName = userInfo.value(QStringLiteral("nick_name")).toString();
}

// ---- Requests of the handlers ----

void MineView::GoKeFu()
{
    KeFuOpener::open(this);
}

void MineView::TalkToFriends()
{
    PartnerRecommendation::open(this);
}

// Signs the seller in for the day: sends the request, then on a valid reply greys the pill, shows
// the toast, reloads the summary and marks the held one as signed. A seller already signed in is
// turned away before any request. With no summary held the request is still sent.
void MineView::QDClick()
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    if (seller && seller->sign_statu != 0)
        return;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        // A missing reply is dealt with first, then one that SignInRules cannot read. Both exits
        // come before any change to the pill or to sign_statu, so the seller can tap again.
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        const auto result = SignInRules::fromReply(data);
        if (!result)
            return;
        // The pill depends on the seller type the page was built for, so it may not exist. The
        // label and the image are used under this one check and must therefore be created together
        // with DQControl.
        if (DQControl) {
            QDLabel->setFont(Kit::systemFont(10));
            // The label leaves 30 on the left for the image and fills the rest of a third of the
            // screen. On a width of 360 that is 120 - 30 = 90, so it runs from 30 to 120.
            QDLabel->setFrame(QRectF(30, 0, Kit::Screen::width() / 3 - 30, 30));
            QDLabel->setText(result->label);
            QDImageView->setImageNamed(QStringLiteral("ico-undo"));
            QDImageView->setHidden(false);
            QColor grey(102, 102, 102);
            grey.setAlphaF(0.4);
            DQControl->setBackgroundColor(grey);
        }
        Kit::Toast::show(result->toast);
        requestLoadData();
        // Marks the summary in memory at once, so a further tap stops at the check at the top
        // without waiting for fresh data. The pointer is read again from the singleton because the
        // summary may have been replaced or dropped since the tap.
        if (const auto &info = Singleton::shareInstance()->sellerInfo)
            info->sign_statu = 1;
        // The call takes no identifier, so it is not limited to notifications about signing in.
        Kit::LocalNotifications::instance().cancelAllLocalNotifications();
        // The store page follows a sign-in only on a Wednesday, and only when the stored GetHaoPin
        // flag is exactly 1.
        if (ShareMethod::weekDayStr() == u"周三"
            && Kit::defaults().integerForKey(QStringLiteral("GetHaoPin")) == 1)
            GoAppstore();
    };
    net->RequestData(
        96,
        { { QStringLiteral("signAction"), QStringLiteral("signin_seller_in") },
          { QStringLiteral("mobile"), Kit::defaults().stringForKey(QStringLiteral("mall_phone")) } });
}

// ---- Sharing the shop ----

void MineView::shareShop()
{
    // Sharing takes two steps: the base address is requested first, and only its reply builds the
    // link, fills the panel and calls shareClicked. The panel is not raised if any of these steps
    // gives no result.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // Only a string counts as an address; any other reply ends the share without a message.
        // The panel is checked here, not before the request, because it may have gone in the
        // meantime.
        if (data.typeId() != QMetaType::QString || !shareView)
            return;
        const auto link = ShopSharePanel::link(data.toString(), sellerIdText());
        if (!link)
            return;
        webViewUrl = *link;
        ShopSharePanel::fill(shareView, webViewUrl, shopPreviewInfo);
        shareClicked();
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("shopurl") } });
}

void MineView::shareClicked()
{
    // The check sits here and not in shareShop, so it also covers direct calls to this public
    // method. Coming from shareShop, the merchant sees the toast only after the address has
    // arrived.
    if (ShopEntryRules::isUncertifiedMerchant()) {
        Kit::Toast::show(QStringLiteral("认证通过了才能分享店铺哦~"));
        return;
    }
    if (!shareView || !Singleton::getRootView())
        return;
    // The flag is set only once the panel and the root view are known to exist, so HideShare never
    // acts on a panel that was not raised. The mask held so far is passed in, and the returned one
    // takes its place for the later hide.
    ShareViewShow = true;
    submitView = ShopSharePanel::raise(shareView, this, [this] { HideShare(); }, submitView);
}

void MineView::HideShare()
{
    // The flag makes repeated calls harmless: the first clears it and hides the panel, and later
    // ones return here until the panel is raised again.
    if (!ShareViewShow)
        return;
    ShareViewShow = false;
    SharePanelSlide::hide(shareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}

// ---- The row model as a table ----

int MineView::numberOfSectionsInTableView(Kit::TableView *)
{
    return DataSource.numberOfSections();
}

int MineView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return DataSource.numberOfRowsInSection(section);
}

double MineView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Tied to the frames in cellForRowAtIndexPath: the labels are 46 high, the icon is centred as
    // 13 + 20 + 13 and the badge as 15.5 + 15 + 15.5. A new height needs new frames there.
    return 46;
}

double MineView::heightForHeaderInSection(Kit::TableView *, int)
{
    // Together with the footer of 4 this leaves a gap of 8 between neighbouring sections.
    return 4;
}

double MineView::heightForFooterInSection(Kit::TableView *, int)
{
    return 4;
}

// Creates the subviews only when no cell can be reused, then fills in the content on every call. A
// reused cell still carries the content of its former row, so anything that varies by row must be
// set after the creation branch.
Kit::TableViewCell *MineView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                    const Kit::IndexPath &indexPath)
{
    // The cell keeps no pointers to its subviews, so these tags are how the filling part finds
    // what the creation branch added. Each tag must stay unique within a cell.
    enum { IconTag = 1, TitleTag, DetailTag, MessageBadgeTag, CartBadgeTag };
    const QString identifier = DataSource.reuseIdentifier(indexPath.section);
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    const double W = tableView->frame().width();
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        Kit::View *content = cell->contentView();
        auto *icon = new Kit::ImageView(QRectF(13, 13, 20, 20));
        icon->setTag(IconTag);
        content->addSubview(icon);
        auto *title = new Kit::Label(QRectF(43, 0, 200, 46));
        title->setTag(TitleTag);
        title->setFont(Kit::systemFont(15));
        content->addSubview(title);
        // Ends 10 short of the right edge: with a table width of 360 it runs from 250 to 350. The
        // width is read only at creation, so a reused cell keeps its old positions.
        auto *detail = new Kit::Label(QRectF(W - 110, 0, 100, 46));
        detail->setTag(DetailTag);
        detail->setFont(Kit::systemFont(12));
        detail->setTextColor(QColor(116, 116, 116));
        detail->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        content->addSubview(detail);
        // Both badges share one frame, which works because a row shows at most one of them. The
        // radius of 7.5 is half the side of 15 and gives a circle.
        for (int tag : { int(MessageBadgeTag), int(CartBadgeTag) }) {
            auto *badge = new Kit::Label(QRectF(W - 45, 15.5, 15, 15));
            badge->setTag(tag);
            badge->setFont(Kit::systemFont(12));
            badge->setTextColor(Qt::white);
            badge->setTextAlignment(Qt::AlignCenter);
            badge->setBackgroundColor(Qt::red);
            badge->setCornerRadius(7.5);
            badge->setClipsToBounds(true);
            badge->setHidden(true);
            content->addSubview(badge);
        }
    }
    const auto row = DataSource.rowAt(indexPath.section, indexPath.row);
    Kit::View *content = cell->contentView();
    auto *icon = qobject_cast<Kit::ImageView *>(content->viewWithTag(IconTag));
    auto *title = qobject_cast<Kit::Label *>(content->viewWithTag(TitleTag));
    auto *detail = qobject_cast<Kit::Label *>(content->viewWithTag(DetailTag));
    auto *messageBadge = qobject_cast<Kit::Label *>(content->viewWithTag(MessageBadgeTag));
    auto *cartBadge = qobject_cast<Kit::Label *>(content->viewWithTag(CartBadgeTag));
    icon->setImageNamed(row ? row->imageName : QString());
    title->setText(row ? row->name : QString());
    detail->setText(row ? row->des : QString());
    // Hidden first on every pass, since a reused cell may still show the badge of the row it
    // served before.
    messageBadge->setHidden(true);
    cartBadge->setHidden(true);
    // Badges belong to the first section of seller type 0 and are tied to fixed positions: row 2
    // for the cart, row 3 for messages. Reordering those rows in MineRowModel means changing the
    // indexes here.
    if (DataSource.sellerType == 0 && indexPath.section == 0) {
        if (indexPath.row == 3) {
            const QString seller = sellerIdText();
            // The rule weighs three sources: the badge count, the unread messages of this seller
            // and the stored LiXianCount. An empty result keeps the badge hidden.
            const auto text = MineBadgeRules::unreadBadge(
                ShareMethod::getBadge(), ReceiveMessage::getUnreadMessage(seller),
                Kit::defaults().integerForKey(QStringLiteral("LiXianCount")));
            messageBadge->setHidden(!text);
            if (text)
                messageBadge->setText(*text);
        } else if (indexPath.row == 2 && GWCNum >= 1) {
            cartBadge->setHidden(false);
            cartBadge->setText(QString::number(GWCNum));
        }
    }
    return cell;
}

void MineView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The row's title, not its position, selects the handler, so renaming a row also affects
    // MineRowModel::handlerFor. A position without a row is ignored, and so is a title for which
    // runHandler finds nothing.
    const auto row = DataSource.rowAt(indexPath.section, indexPath.row);
    if (row)
        runHandler(MineRowModel::handlerFor(row->name));
}

// ---- Novice-task overlay ----

void MineView::NoviceTaskViewShow()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    NoviceOverlay::Look look;
    look.panelY = H / 5;
    // Only steps 7 and 8 set a text; any other step keeps the default text of the look.
    if (isNOviceTaskView == 7)
        look.text = QStringLiteral("每天签到拿积分，不要忘了哦！");
    else if (isNOviceTaskView == 8)
        look.text = QStringLiteral("通过\"zov\"，邀请小伙伴注册，从此坐等收钱不用愁，朋友多多，mo"
                                   "ney多多，啥关系，你懂滴！");
    if (isNOviceTaskView == 7) {
        // Placed relative to the avatar, so the header must be built before step 7 is shown. On a
        // width of 360 the highlight starts 40 to the right of the avatar and is 120 + 20 = 140
        // wide.
        look.highlight = QRectF(imageViewIcon->frame().right() + 40, 20, W / 3 + 20, 40);
    } else {
        // Applies to every step except 7. Without a top image its bottom edge is taken as 60, so
        // on a width of 360 the band starts at 60 + 120 + 80 = 260 and covers the full width at a
        // height of 60.
        const double top = topImageView ? topImageView->frame().bottom() : 60;
        look.highlight = QRectF(0, top + W / 3 + 80, W, 60);
    }
    NoviceOverlay::show(maskView, look, this, [this] { LeaveTask(); }, [this] { ClickedNextSetup(); });
}

void MineView::LeaveTask()
{
    // The overlay is removed before the notification is posted, so observers that react at once do
    // not find it still on screen.
    removeOverlay();
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("closeTaskWithId"));
}

void MineView::removeOverlay()
{
    NoviceOverlay::remove(maskView);
}

void MineView::ClickedNextSetup()
{
    // The overlay goes first, whatever the step. Step 7 then performs the real sign-in and keeps
    // its number, while step 8 resets the step to 0.
    LeaveTask();
    if (isNOviceTaskView == 7)
        QDClick();
    else if (isNOviceTaskView == 8)
        isNOviceTaskView = 0;
}
