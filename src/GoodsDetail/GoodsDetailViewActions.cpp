// The goods page's top-bar menu, sharing, customer service, cart button, cart badge and the
// unread-message dot.
#include "Account/LoginView.h"
#include "Account/MineBadgeRules.h"
#include "App/TabBarLayout.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/WBPopMenuView.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Control.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"
#include "Messages/MyMessageView.h"
#include "Network/X_Net.h"
#include "Search/SearchTableView.h"

QStringList GoodsDetailView::titles()
{
    return { QStringLiteral("返回首页"), QStringLiteral("消息"), QStringLiteral("搜索") };
}

QStringList GoodsDetailView::images()
{
    return { QStringLiteral("Goodsico_home"), QStringLiteral("Goodsico_massage"),
             QStringLiteral("Goodsico_search") };
}

void GoodsDetailView::showLogin(std::function<void()> again)
{
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    if (again) {
        QPointer<GoodsDetailView> self(this);
        login->setLoginViewBackBlock([self, again](int result) {
            if (self && result == 1)
                again();
        });
    }
    login->present(Singleton::getRootView());
}

void GoodsDetailView::More()
{
    QList<WBPopMenuItem> items;
    const QStringList t = titles();
    const QStringList i = images();
    for (int k = 0; k < t.size(); ++k) {
        WBPopMenuItem item;
        item.title = t.at(k);
        item.image = i.at(k);
        items.append(item);
    }
    QPointer<GoodsDetailView> self(this);
    WBPopMenuView::showMenu(Kit::Screen::width() / 3, items, [self](int index) {
        if (self)
            self->PopAction(index);
    });
}

void GoodsDetailView::PopAction(int index)
{
    const QRectF screen = Kit::Screen::bounds();
    switch (index) {
    case 0: {
        Kit::View *root = Singleton::getRootView();
        if (!root)
            return;
        // Every open page goes at once; the tab pages stay.
        const auto children = root->findChildren<::ShareView *>(QString(), Qt::FindDirectChildrenOnly);
        for (::ShareView *page : children) {
            if (TabBarLayout::isPageTag(page->tag()))
                continue;
            page->hide();
            page->setParent(nullptr);
            page->deleteLater();
        }
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("JumpToFirstPage"));
        return;
    }
    case 1:
        if (isGuest()) {
            QPointer<GoodsDetailView> self(this);
            showLogin([self] {
                if (self)
                    self->PopAction(1);
            });
            return;
        }
        ::ShareView::open<MyMessageView>(screen, qint64(1));
        return;
    case 2: {
        auto *search = new SearchTableView(screen, false, QString(), 0, false, false);
        search->setKeyWord(QString());
        search->present();
        return;
    }
    default:
        return;
    }
}

void GoodsDetailView::GetGoodsLowerPrize()
{
    if (isGuest()) {
        showLogin({});
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
            return;
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        const auto prize = GoodsDetailRules::sharePrize(reply.value(QStringLiteral("Data")),
                                                        pminfo && pminfo->ISSpecialPrice());
        if (!prize)
            return; // no share price: nothing to share
        Prize = *prize;
        ShareShow();
    };
    net->RequestData(144, { { QStringLiteral("goodAction"), QStringLiteral("get_share_price") },
                            { QStringLiteral("goods_id"), GoodID },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsDetailView::ShareShow()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (data.typeId() != QMetaType::QString || data.toString().trimmed().isEmpty() || !ShareView || !pminfo)
            return;
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        ShareView->IMGUrl = pminfo->img_url;
        ShareView->Name = QStringLiteral("%1\n%2").arg(pminfo->good_name, Prize);
        const QString edition = Kit::Bundle::editionName();
        if (!ShareMethod::isEmpty(pminfo->goods_bid) || !edition.isEmpty())
            ShareView->title = GoodsDetailRules::shareTitle(*pminfo, seller ? seller->shop_name : QString(), edition);
        ShareView->url = GoodsDetailRules::shareLink(data.toString(), GoodID);
        if (ShareView->parent() != this)
            addSubview(ShareView);
        bringSubviewToFront(ShareView);
        Kit::View *root = Singleton::getRootView();
        if (!root)
            return;
        const double W = Kit::Screen::width();
        const double H = Kit::Screen::height();
        MaskView = SharePanelSlide::show(ShareView, root, QRectF(0, 20, W, H - 230), this,
                                         [this] { HideShare(); }, MaskView);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("producturl") } });
}

void GoodsDetailView::HideShare()
{
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AtOnce);
}

void GoodsDetailView::GoKeFu()
{
    if (isGuest()) {
        showLogin({});
        return;
    }
    KeFuOpener::open(this);
}

void GoodsDetailView::BtnClicked(Kit::Button *button)
{
    if (!button || button->tag() != 1601)
        return;
    if (isGuest()) {
        QPointer<GoodsDetailView> self(this);
        QPointer<Kit::Button> again(button);
        showLogin([self, again] {
            if (self && again)
                self->BtnClicked(again);
        });
        return;
    }
    auto *cart = new MyShoppingCartView(Kit::Screen::bounds(), qint64(1), false, true);
    QPointer<GoodsDetailView> self(this);
    cart->setGWCBackBlock([self](int) {
        if (self)
            self->searchGouWuChe();
    });
    cart->present();
}

void GoodsDetailView::searchGouWuChe()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool, bool) {
        if (!gouWuNumText || ShareMethod::isEmpty(data))
            return;
        const int count = data.typeId() == QMetaType::QVariantMap
            ? MineBadgeRules::cartQuantity(data.toMap())
            : 0;
        gouWuNumText->setText(QString::number(qMax(count, 0)));
        gouWuNumText->setHidden(count <= 0);
    };
    net->RequestData(8, { { QStringLiteral("orderAction"), QStringLiteral("getcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsDetailView::showPushNoticelab()
{
    if (noticelabel)
        noticelabel->setHidden(Kit::defaults().integerForKey(QStringLiteral("LiXianCount")) < 1);
}
