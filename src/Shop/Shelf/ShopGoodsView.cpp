/*
 * Builds the page of one goods: a web view between the title bar and a 60-high bottom bar, with a
 * share panel parked below the lower edge. Both bottom buttons go through EditClick, which tells
 * them apart by tag. Sharing first asks for the goods link, and the panel is filled and slid in
 * only when that link arrives. Leaving goes through back, which tells listeners to reload the
 * goods.
 */
#include "Shop/Shelf/ShopGoodsView.h"

#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Messages/KeFuOpener.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShelfSlide.h"
#include "Shop/Shelf/ShopGoodsListPart.h"

#include <QUrl>

ShopGoodsView::ShopGoodsView(const QRectF &frame, const QString &url, const std::shared_ptr<ShopInfo> &info,
                             bool isOnSell)
    : ShareView(frame, qint64(1))
    , Url(url)
    , pmInfo(info)
    , IsOnSell(isOnSell)
{
    const double W = frame.width();
    const double H = frame.height();
    setTitleName(QStringLiteral("商品管理"));
    setIsBackBtn(true);
    kefuButton = new Kit::Button(QRectF(W - 35, 7.5, 25, 25), topImageView);
    kefuButton->setBackgroundImage(QStringLiteral("order_manager_title_customer"));
    kefuButton->setTag(250);
    kefuButton->addTarget(this, [this] { GoKeFu(); });
    kefuButton->show();

    const double top = topImageView->frame().bottom();
    mWebView = new Kit::WebView(QRectF(0, top, W, H - 60 - top));
    mWebView->setBackgroundColor(Qt::white);
    mWebView->setDelegate(this);
    addSubview(mWebView);
    mWebView->loadRequest(QUrl(Url));

    editView = new Kit::View(QRectF(0, H - 60, W, 60), this);
    editView->setBackgroundColor(Qt::white);
    const struct {
        QString image;
        QString caption;
        int tag;
    } items[] = { { QStringLiteral("product_manage_bicon_edit"), QStringLiteral("编辑"), 1111 },
                  { QStringLiteral("product_manage_bicon_share"), QStringLiteral("分享"), 1114 } };
    for (int i = 0; i < 2; ++i) {
        const double left = i * W / 2;
        // Centres a 40-wide button in its half of the bar: with W = 320 the second half starts at
        // 160, so the button runs from 220 to 260 around the centre at 240.
        auto *button = new Kit::Button(QRectF(left + W / 4 - 20, 5, 40, 40), editView);
        button->setImage(items[i].image);
        button->setTag(items[i].tag);
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { EditClick(weak); });
        button->show();
        auto *caption = new Kit::Label(QRectF(left, 45, W / 2, 15), editView);
        caption->setText(items[i].caption);
        caption->setFont(Kit::systemFont(10));
        caption->setTextColor(Qt::gray);
        caption->setTextAlignment(Qt::AlignCenter);
        caption->show();
    }
    editView->show();

    // The panel starts one full panel height below the page's lower edge, so it stays out of sight
    // until a share slides it in.
    auto *panel = new ShopAndGoodsShareView(
        QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight));
    // The block has no receiver tied to this page, so it checks a guarded pointer before calling
    // back.
    QPointer<ShopGoodsView> self(this);
    panel->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShareView();
    };
    addSubview(panel);
    shareview = panel;
}

void ShopGoodsView::EditClick(Kit::Button *button)
{
    if (!button)
        return;
    // Without goods the edit button does nothing, because the second test then fails on the tag;
    // sharing makes its own check.
    if (button->tag() == 1111 && pmInfo)
        PutawayView::openForShelfGoods(pmInfo);
    else if (button->tag() == 1114)
        ShowShareView();
}

void ShopGoodsView::ShowShareView()
{
    if (!pmInfo)
        return;
    // Held by the callback, so the link is shown with the goods it was asked for even if pmInfo
    // changes meanwhile.
    const auto info = pmInfo;
    ShopGoodsListPart::askGoodsLink(this, info->m_id, [this, info](const QString &link) {
        // The link comes later, and the panel may be gone by then.
        if (!shareview)
            return;
        shareview->url = link;
        shareview->IMGUrl = info->img;
        shareview->Name = info->name;
        shareview->PathIMG.clear();
        // The cover ends where the panel begins: on an 800-high screen with a 300-high panel it
        // starts at 20 and is 480 high, down to 500.
        const QRectF screen = Kit::Screen::bounds();
        // One cover at most: a second share replaces the first one's.
        SubmitView = SharePanelSlide::show(
            shareview, this, QRectF(0, 20, screen.width(), screen.height() - SharePanelSlide::kPanelHeight - 20),
            this, [this] { HideShareView(); }, SubmitView);
    });
}

void ShopGoodsView::HideShareView()
{
    SharePanelSlide::hide(shareview, SubmitView, SharePanelSlide::MaskRemoval::AtOnce);
}

void ShopGoodsView::GoKeFu()
{
    KeFuOpener::open(this);
}

void ShopGoodsView::back()
{
    // The reload is announced only when the slide out reports true, so a call that starts no slide
    // posts nothing.
    if (ShelfSlide::outRight(this))
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoodsReloadTable"));
}

void ShopGoodsView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    Kit::Toast::show(QStringLiteral("数据获取失败!"));
}
