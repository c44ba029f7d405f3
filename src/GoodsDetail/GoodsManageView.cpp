/*
 * Builds a goods web page with native controls around it and routes their taps. The constructor
 * lays out the web view, the bottom bar and a share panel parked below the screen, then asks for
 * the cart count. A share tap runs GetGoodsLowerPrize, whose reply sets Prize and leads on to
 * ShareShow; both steps hand GoodsShareFlow a fresh sharePage(). The cart and buy buttons meet in
 * BtnClicked, which tells them apart by tag. Callbacks given to the login, the cart and the cart
 * count request hold the page by QPointer, since it may be gone when they run.
 */
#include "GoodsDetail/GoodsManageView.h"

#include "Account/LoginView.h"
#include "Account/MineBadgeRules.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsBottomBar.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"
#include "Network/X_Net.h"

namespace {


} // namespace

// The base is written ::ShareView because the member ShareView hides the class name inside this
// class.
GoodsManageView::GoodsManageView(const QRectF &frame, const QString &url, std::shared_ptr<PMInfo> info)
    : ::ShareView(frame, 1)
    , Url(url)
    , pmInfo(std::move(info))
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(pmInfo ? pmInfo->good_name : QString());

    shareButton = new Kit::Button(QRectF(W - 50, 10, 40, 20));
    shareButton->setTitle(QStringLiteral("分享"));
    shareButton->setTitleColor(Qt::black);
    shareButton->titleLabel()->setFont(Kit::systemFont(15));
    shareButton->addTarget(this, [this] { GetGoodsLowerPrize(); });
    topImageView->addSubview(shareButton);

    // Leaves 60 points for the top bar and 50 for the bottom bar: on a screen 800 high the web
    // view runs from 60 to 750.
    mWebView = new Kit::WebView(QRectF(0, 60, W, H - 60 - 50));
    mWebView->setBackgroundColor(Qt::white);
    mWebView->setDelegate(this);
    addSubview(mWebView);
    mWebView->loadRequest(QUrl(Url));

    // Bottom bar: customer service and the cart in fifths, then the buy buttons.
    kefuButton = new Kit::Button(QRectF());
    kefuButton->addTarget(this, [this] { GoKeFu(); });
    gwctn = new Kit::Button(QRectF());
    gwctn->addTarget(this, [this] { BtnClicked(gwctn); });
    gouWuNumText = GoodsBottomBar::layServiceAndCart(this, W, H, kefuButton, gwctn);

    // Without goods info, or with is_addcart empty or other than 1, the bar is laid out with
    // addCart false.
    const bool addCart = pmInfo && !ShareMethod::isEmpty(pmInfo->is_addcart) && pmInfo->is_addcart.toInt() == 1;
    for (const auto &spec : GoodsDetailRules::bottomButtons(addCart, W, H)) {
        auto *button = new Kit::Button(spec.frame);
        button->setTag(spec.tag);
        button->setTitle(spec.title);
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(Kit::systemFont(14));
        button->setBackgroundColor(spec.tag == 1602 ? QColor(253, 147, 39) : QColor(255, 61, 0));
        // Held weakly: once the button is gone BtnClicked gets null and returns.
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { BtnClicked(weak); });
        addSubview(button);
    }

    searchGouWuChe();

    // Starts with its top edge 230 points below the screen's end, so it stays out of sight until
    // the share flow slides it up.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + 230, W, 230));
    QPointer<GoodsManageView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShare();
    };
    addSubview(ShareView);
    if (pmInfo)
        GoodID = GoodsDetailRules::goodID(*pmInfo);
}

QString GoodsManageView::shareLink(const QString &address, qint64 goodId, const QString &sellerId)
{
    const int cut = address.indexOf(u'=');
    // One arg() call with three values fills the places in a single pass, so a "%2" inside the
    // address (as in "%2F") is left alone; chained calls would replace it. "page?id=5" with goods
    // 42 and seller 7 gives "page?id=42&sellerId=7".
    return QStringLiteral("%1=%2&sellerId=%3").arg(cut < 0 ? address : address.left(cut), QString::number(goodId), sellerId);
}

bool GoodsManageView::isGuest() const
{
    // The stored seller id 10 stands for a guest; other values pass as logged in.
    return Kit::defaults().integerForKey(QStringLiteral("Sellerid")) == 10;
}

// `again` runs only if the login reports 1 and this page still exists; with an empty function
// nothing resumes after the login.
void GoodsManageView::showLogin(std::function<void()> again)
{
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    if (again) {
        QPointer<GoodsManageView> self(this);
        login->setLoginViewBackBlock([self, again](int result) {
            if (self && result == 1)
                again();
        });
    }
    login->present(Singleton::getRootView());
}

// The result holds a pointer to submitView and a `hide` that captures this page, so it may be used
// only while the page lives; `view` lets the flow check that. The link copies the goods id now but
// reads the seller id when the link is made.
GoodsShareFlow::Page GoodsManageView::sharePage()
{
    GoodsShareFlow::Page page;
    page.view = this;
    page.info = pmInfo;
    page.goodId = GoodID;
    page.panel = ShareView;
    const qint64 goodId = GoodID;
    page.link = [goodId](const QString &address) {
        return shareLink(address, goodId, Singleton::shareInstance()->sellerIdText());
    };
    page.mask = &submitView;
    page.hide = [this] { HideShare(); };
    return page;
}

void GoodsManageView::GetGoodsLowerPrize()
{
    if (isGuest()) {
        showLogin({}); // the share does not resume after the login
        return;
    }
    // Capturing plain `this` works because askPrice drops the reply once the view it was given is
    // gone.
    GoodsShareFlow::askPrice(sharePage(), [this](const QString &prize) {
        Prize = prize;
        ShareShow();
    });
}

// Needs Prize from an earlier price reply, so it follows GetGoodsLowerPrize.
void GoodsManageView::ShareShow()
{
    GoodsShareFlow::show(sharePage(), Prize);
}

void GoodsManageView::HideShare()
{
    SharePanelSlide::hide(ShareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}

void GoodsManageView::GoKeFu()
{
    if (isGuest()) {
        showLogin({});
        return;
    }
    KeFuOpener::open(this);
}

void GoodsManageView::BtnClicked(Kit::Button *button)
{
    if (!button)
        return;
    const int tag = button->tag();
    if ((tag == 1601 || tag == 1602) && isGuest()) {
        // After a login the same tap is replayed from the top, guest check included, so the user
        // need not press again.
        QPointer<GoodsManageView> self(this);
        QPointer<Kit::Button> again(button);
        showLogin([self, again] {
            if (self && again)
                self->BtnClicked(again);
        });
        return;
    }
    const QRectF screen = Kit::Screen::bounds();
    if (tag == 1601) {
        auto *cart = new MyShoppingCartView(screen, qint64(1), false, true);
        QPointer<GoodsManageView> self(this);
        // The cart may have changed while it was open, so the badge is asked for again on the way
        // back.
        cart->setGWCBackBlock([self](int) {
            if (self)
                self->searchGouWuChe();
        });
        cart->present(Singleton::getRootView());
    } else if (tag == 1602 || tag == 1603) {
        // Tag 1602 opens the panel with 1 and this page as its delegate; tag 1603 opens it with 0
        // and no delegate.
        auto *panel = new BuyView(screen, pmInfo, tag == 1602 ? 1 : 0);
        if (tag == 1602)
            panel->setDelegate(this);
        panel->loadAndRefreshData();
        panel->present(Singleton::getRootView());
    }
}

void GoodsManageView::searchGouWuChe()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    QPointer<GoodsManageView> self(this);
    net->completion = [self](const QVariant &data, bool, bool) {
        // An empty reply leaves the badge as it was, while one that is not a map counts as 0. A
        // quantity of 3 shows "3"; 0 or less hides the badge.
        if (!self || !self->gouWuNumText || ShareMethod::isEmpty(data))
            return;
        const int count = data.typeId() == QMetaType::QVariantMap ? MineBadgeRules::cartQuantity(data.toMap()) : 0;
        self->gouWuNumText->setText(QString::number(qMax(count, 0)));
        self->gouWuNumText->setHidden(count <= 0);
    };
    net->RequestData(8, { { QStringLiteral("orderAction"), QStringLiteral("getcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsManageView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    Kit::Toast::show(QStringLiteral("数据获取失败!"));
}
