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

// A title's position is the index PopAction switches on, and More reads images() at the same
// position, so the two lists and the switch have to change together.
QStringList GoodsDetailView::titles()
{
    return { QStringLiteral("返回首页"), QStringLiteral("消息"), QStringLiteral("搜索") };
}

QStringList GoodsDetailView::images()
{
    return { QStringLiteral("Goodsico_home"), QStringLiteral("Goodsico_massage"),
             QStringLiteral("Goodsico_search") };
}

// Opens the login page over the root view. When `again` is given, it runs if the login reports
// result 1 and this page still exists; an empty function just shows the login, and the user has to
// tap again.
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
    // The bound comes from the titles alone, so images() must be at least as long or at(k) goes
    // out of range.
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
        // findChildren returns a finished list, so taking pages off the root inside the loop does
        // not disturb it. The class is written ::ShareView because the member of the same name
        // hides it here.
        for (::ShareView *page : children) {
            if (TabBarLayout::isPageTag(page->tag()))
                continue;
            page->hide();
            page->setParent(nullptr);
            // Deletion waits for the event loop, since this page can be in the list itself while
            // its own method is still running.
            page->deleteLater();
        }
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("JumpToFirstPage"));
        return;
    }
    case 1:
        if (isGuest()) {
            QPointer<GoodsDetailView> self(this);
            // After the login the same entry is chosen again, and the guest test runs once more
            // before the messages open.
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

// Collects the page's present state for the share flow, built anew for each step, so the price
// request and the panel each work with the current record and panel.
GoodsShareFlow::Page GoodsDetailView::sharePage()
{
    GoodsShareFlow::Page page;
    page.view = this;
    page.info = pminfo;
    page.goodId = GoodID;
    page.panel = ShareView;
    // A local copy lets the link builder work without touching the page.
    const qint64 goodId = GoodID;
    page.link = [goodId](const QString &address) { return GoodsDetailRules::shareLink(address, goodId); };
    // The address of the field goes over, not its value, so a mask the flow stores there is the
    // one HideShare takes away.
    page.mask = &MaskView;
    page.hide = [this] { HideShare(); };
    return page;
}

void GoodsDetailView::GetGoodsLowerPrize()
{
    // The empty function means sharing does not resume by itself after the login.
    if (isGuest()) {
        showLogin({});
        return;
    }
    // ShareShow takes its price from Prize, so the answer has to be stored before the panel is
    // shown.
    GoodsShareFlow::askPrice(sharePage(), [this](const QString &prize) {
        Prize = prize;
        ShareShow();
    });
}

void GoodsDetailView::ShareShow()
{
    GoodsShareFlow::show(sharePage(), Prize);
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
    // A null button or one with a tag other than 1601 is ignored.
    if (!button || button->tag() != 1601)
        return;
    if (isGuest()) {
        QPointer<GoodsDetailView> self(this);
        // The button is held weakly as well as the page, because either may be gone by the time
        // the login finishes.
        QPointer<Kit::Button> again(button);
        showLogin([self, again] {
            if (self && again)
                self->BtnClicked(again);
        });
        return;
    }
    auto *cart = new MyShoppingCartView(Kit::Screen::bounds(), qint64(1), false, true);
    QPointer<GoodsDetailView> self(this);
    // The cart may have been changed there, so the badge count is asked again on the way back.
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
        // An empty reply leaves the badge as it was, whereas a non-empty reply that is no map
        // counts as 0 and hides it.
        if (!gouWuNumText || ShareMethod::isEmpty(data))
            return;
        const int count = data.typeId() == QMetaType::QVariantMap
            ? MineBadgeRules::cartQuantity(data.toMap())
            : 0;
        // A count of 3 shows "3"; 0 or -1 writes "0" and hides the badge.
        gouWuNumText->setText(QString::number(qMax(count, 0)));
        gouWuNumText->setHidden(count <= 0);
    };
    net->RequestData(8, { { QStringLiteral("orderAction"), QStringLiteral("getcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsDetailView::showPushNoticelab()
{
    // The dot shows from a stored count of 1 upwards.
    if (noticelabel)
        noticelabel->setHidden(Kit::defaults().integerForKey(QStringLiteral("LiXianCount")) < 1);
}
